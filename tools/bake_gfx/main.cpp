// bake_gfx GAME_DIR FONT_DIR MAP_POINTS CONTACT_SHEET
// Draws every picture and font of the game and its icons, writes the
// level-map points and the default settings into GAME_DIR, and a review sheet
// to CONTACT_SHEET.
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "art.h"
#include "contact_sheet.h"
#include "data_files.h"
#include "fonts.h"
#include "icon.h"

namespace {

// Runs the jobs on two threads; the first failure is rethrown.
void RunAll(const std::vector<std::function<void()>>& jobs) {
  // Shared by both threads: next++ hands out each index once, so no job runs twice, and an index
  // past the end stops the worker.
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  const auto worker = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i]();
      } catch (...) {
        // Both threads may fail at once. A failure doesn't stop the loop; the remaining jobs still
        // run.
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  {
    // The jthread joins at the end of this block, so afterwards failure can be read without the
    // lock and no job is still using the locals.
    std::jthread helper(worker);
    worker();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: bake_gfx GAME_DIR FONT_DIR MAP_POINTS CONTACT_SHEET\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    bake::Output out(argv[1]);
    const std::filesystem::path fontDir = argv[2];
    const std::vector<bake::Point> points = bake::ReadMapPoints(argv[3]);
    // Jobs run in no fixed order and two at a time, so none may rely on files another one writes.
    std::vector<std::function<void()>> jobs;
    // i is captured by value, because the loop has moved on by the time the job runs.
    for (int i = 0; i < 6; ++i) jobs.emplace_back([&out, i] { bake::BakeBackground(out, i); });
    jobs.emplace_back([&] { bake::BakeMapChart(out, points); });
    jobs.emplace_back([&] { bake::BakeTitles(out, fontDir); });
    jobs.emplace_back([&] { bake::BakeFonts(out, fontDir); });
    jobs.emplace_back([&] { bake::BakeWidgets(out); });
    jobs.emplace_back([&] { bake::BakeGems(out); });
    jobs.emplace_back([&] { bake::BakeEffects(out); });
    jobs.emplace_back([&] { bake::BakeIcons(out); });
    jobs.emplace_back([&] {
      bake::BakeMapFile(out, points);
      bake::BakeSettings(out);
    });
    // Returns once all jobs have ended, so the contact sheet finds every picture they kept; a
    // failed job throws here and no sheet is written.
    RunAll(jobs);
    bake::WriteContactSheet(out, fontDir, argv[4]);
  } catch (const std::exception& e) {
    std::cerr << "bake_gfx: " << e.what() << '\n';
    return 1;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  std::cout << "bake_gfx: baked in " << ms.count() << " ms\n";
  return 0;
}
