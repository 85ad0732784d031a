// The best-result files of Data/HIGHSCORE, each given the input.
#include "fuzz_support.h"
#include "records/highscore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnterScratchGameFolder();
  // Each file is rewritten, so none keeps bytes of the previous input.
  for (const char* file : {"hs.dat", "hsLevel1LScore.dat", "hsLevel1GScore.dat",
                           "hsLevel0LScore.dat", "hsLevel0GScore.dat"})
    fuzz::WriteInput(std::string("Data/HIGHSCORE/") + file, fuzz::Bytes(data, size));
  // One guard covers the four calls: a fatal error in the first skips the others.
  fuzz::Fatally([] {
    LoadBestRecords();
    GetBestScore();
    GetBestLevelScore();
    GetBestMoveScore();
  });
  return 0;
}
