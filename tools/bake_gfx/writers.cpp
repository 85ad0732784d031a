/*
 * Encodes finished pictures as TGA, JPEG, GIF or PNG files. TGA and JPEG go through a C stream
 * that CloseWritten checks at the end, and PNG is handed to cairo. The two GIF writers reduce a
 * picture to palette indices and share WriteIndexed: WriteGif cuts a palette from the picture's
 * colours, while WriteGifMask uses a grey ramp for the alpha. Colour GIFs keep palette entry 0 for
 * black, and MedianCut, Nearest and GifColor depend on that.
 */
#include "writers.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bake {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenForWriting(const std::filesystem::path& path) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write " + path.string());
  return file;
}

// Closes the file; a write that did not reach the disk (a full disk, say)
// fails the bake instead of leaving a cut-off picture behind.
void CloseWritten(FilePtr file, const std::filesystem::path& path) {
  // The error flag has to be read before fclose ends the stream. Releasing the pointer keeps the
  // deleter from closing it again.
  const bool failed = std::ferror(file.get()) != 0;
  if (std::fclose(file.release()) != 0 || failed)
    throw std::runtime_error("cannot write " + path.string());
}

// Low byte first: 300 becomes 0x2C, 0x01.
void Put16(std::vector<unsigned char>& out, int v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

struct Rgb {
  std::uint8_t r, g, b;
  // The ordering lets Rgb serve as a map key and settles ties when MedianCut sorts.
  auto operator<=>(const Rgb&) const = default;
};

int Channel(const Rgb& c, int channel) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; }

// A range [begin, end) of the colour list with its widest channel.
struct Box {
  std::size_t begin, end;
  int channel = 0, spread = 0;
};

Box MakeBox(const std::vector<Rgb>& colors, std::size_t begin, std::size_t end) {
  Box box{begin, end};
  for (int c = 0; c < 3; ++c) {
    int lo = 255, hi = 0;
    for (std::size_t i = begin; i < end; ++i) {
      lo = std::min(lo, Channel(colors[i], c)), hi = std::max(hi, Channel(colors[i], c));
    }
    // On a tie the earlier channel wins. An empty range leaves lo above hi, so its spread stays 0.
    if (hi - lo > box.spread) box.spread = hi - lo, box.channel = c;
  }
  return box;
}

// Median cut: splits the colour set on its widest channel until `count`
// boxes exist, and gives each box the mean of its colours.
std::vector<Rgb> MedianCut(std::vector<Rgb> colors, std::size_t count) {
  std::vector<Box> boxes{MakeBox(colors, 0, colors.size())};
  while (boxes.size() < count) {
    auto it = std::max_element(boxes.begin(), boxes.end(),
                               [](const Box& a, const Box& b) { return a.spread < b.spread; });
    // The widest box is examined, so a spread of 0 means that no box can be split. The palette
    // then has fewer than `count` colours.
    if (it->end - it->begin < 2 || it->spread == 0) break;
    // A copy, since *it is overwritten below while box.end is still needed, and push_back may move
    // the boxes.
    const Box box = *it;
    std::sort(colors.begin() + box.begin, colors.begin() + box.end,
              [&box](const Rgb& a, const Rgb& b) {
                const int ka = Channel(a, box.channel), kb = Channel(b, box.channel);
                // Falling back to the whole colour makes the order, and so the palette, the same
                // whichever sort algorithm runs.
                return ka != kb ? ka < kb : a < b;
              });
    // Splits by position, not by value: five entries become two and three, so neither half is
    // empty.
    const std::size_t middle = box.begin + (box.end - box.begin) / 2;
    *it = MakeBox(colors, box.begin, middle);
    boxes.push_back(MakeBox(colors, middle, box.end));
  }
  std::vector<Rgb> palette;
  for (const Box& box : boxes) {
    std::array<unsigned long, 3> sum{};
    for (std::size_t i = box.begin; i < box.end; ++i) {
      for (int c = 0; c < 3; ++c) sum[c] += static_cast<unsigned long>(Channel(colors[i], c));
    }
    const auto n = static_cast<unsigned long>(std::max<std::size_t>(1, box.end - box.begin));
    const auto mean = [n](unsigned long s) {
      // Rounds to the nearest value: a sum of 7 over 2 gives 4. The minimum of 1 keeps a mean from
      // turning into the black reserved for entry 0.
      return static_cast<std::uint8_t>(std::max<unsigned long>(1, (s + n / 2) / n));
    };
    palette.push_back({mean(sum[0]), mean(sum[1]), mean(sum[2])});
  }
  return palette;
}

int Nearest(const std::vector<Rgb>& palette, const Rgb& c) {
  // Entry 0 is skipped, so the palette needs at least one more colour. WriteGif ensures this by
  // mapping black itself and asking only about other colours.
  int best = 1;
  int bestDistance = 1 << 30;
  for (std::size_t i = 1; i < palette.size(); ++i) {
    const int dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
    // Green differences weigh most and blue least. The largest possible sum, 585225, stays well
    // below the starting value.
    const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
  }
  return best;
}

// The colour a GIF stores for one pixel; black for a transparent one.
Rgb GifColor(const Canvas& picture, int x, int y, GifColors colors) {
  const Rgba p = picture.Get(x, y);
  if (p.a == 0) return {0, 0, 0};
  if (colors == GifColors::kOverBlack) {
    const auto over = [&p](std::uint8_t c) {
      // Blends over black with integer rounding: 200 at alpha 128 becomes 100.
      return static_cast<std::uint8_t>((c * p.a + 127) / 255);
    };
    return {over(p.r), over(p.g), over(p.b)};
  }
  // Raises dark channels to 6, so a visible black pixel is stored as (6, 6, 6) and stays distinct
  // from the transparent ones at entry 0.
  const auto lift = [](std::uint8_t c) { return std::max<std::uint8_t>(c, 6); };
  return {lift(p.r), lift(p.g), lift(p.b)};
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    // Reached when an exception is already under way, so the result is dropped; the normal path
    // closes the file itself and checks.
    EGifCloseFile(gif, &error);
  }
};
struct ColorMapFreer {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Writes one 256-colour GIF image from palette indices, row by row.
void WriteIndexed(const std::filesystem::path& path, int width, int height,
                  const std::vector<Rgb>& palette, std::vector<GifPixelType>& indices) {
  // Zero-filled, so entries beyond the palette are black. The map is made with the full 256
  // because giflib accepts only powers of two.
  std::array<GifColorType, 256> entries{};
  for (std::size_t i = 0; i < palette.size() && i < entries.size(); ++i) {
    entries[i] = {palette[i].r, palette[i].g, palette[i].b};
  }
  std::unique_ptr<ColorMapObject, ColorMapFreer> map(GifMakeMapObject(256, entries.data()));
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(EGifOpenFileName(path.c_str(), false, &error));
  if (!gif) throw std::runtime_error("cannot write " + path.string());
  if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) == GIF_ERROR ||
      EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR) {
    throw std::runtime_error("cannot encode " + path.string());
  }
  for (int y = 0; y < height; ++y) {
    // The indices must hold width * height values in row order. The vector is not const because
    // giflib takes a mutable pointer.
    if (EGifPutLine(gif.get(), &indices[static_cast<std::size_t>(y) * width], width) == GIF_ERROR) {
      throw std::runtime_error("cannot encode " + path.string());
    }
  }
  if (EGifCloseFile(gif.release(), &error) == GIF_ERROR)
    throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteTga(const std::filesystem::path& path, const Canvas& picture) {
  std::vector<unsigned char> out{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(out, picture.Width());
  Put16(out, picture.Height());
  out.push_back(32);
  // The header has to agree with the loop below, which writes rows from the top down and pixels as
  // blue, green, red, alpha.
  out.push_back(0x28);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgba p = picture.Get(x, y);
      out.insert(out.end(), {p.b, p.g, p.r, p.a});
    }
  }
  FilePtr file = OpenForWriting(path);
  // The result is not tested here because a failed write sets the stream's error flag, which
  // CloseWritten reads.
  std::fwrite(out.data(), 1, out.size(), file.get());
  CloseWritten(std::move(file), path);
}

void WriteJpeg(const std::filesystem::path& path, const Canvas& picture) {
  struct Compressor {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    Compressor() {
      info.err = jpeg_std_error(&errors);
      jpeg_create_compress(&info);
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    // info.err points into the same object, so a copy would refer to the original's error handler.
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
  } jpeg;
  FilePtr file = OpenForWriting(path);
  jpeg_stdio_dest(&jpeg.info, file.get());
  jpeg.info.image_width = static_cast<JDIMENSION>(picture.Width());
  jpeg.info.image_height = static_cast<JDIMENSION>(picture.Height());
  jpeg.info.input_components = 3;
  jpeg.info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, which must be set first. They also reset
  // quality and sampling, so those follow.
  jpeg_set_defaults(&jpeg.info);
  jpeg_set_quality(&jpeg.info, 92, TRUE);
  // Equal sampling factors keep colour at full resolution; the default would halve it and smear
  // fine coloured edges.
  for (int c = 0; c < 3; ++c) {
    jpeg.info.comp_info[c].h_samp_factor = 1;
    jpeg.info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&jpeg.info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.Width()) * 3);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgba p = picture.Get(x, y);
      // JPEG has no alpha, so the pixel is blended over black.
      const auto over = [&p](std::uint8_t c) {
        return static_cast<JSAMPLE>((c * p.a + 127) / 255);
      };
      row[3 * x] = over(p.r), row[3 * x + 1] = over(p.g), row[3 * x + 2] = over(p.b);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg.info, rows, 1);
  }
  // Pushes the remaining data into the stream, so it has to come before the file is closed.
  jpeg_finish_compress(&jpeg.info);
  CloseWritten(std::move(file), path);
}

void WriteGif(const std::filesystem::path& path, const Canvas& picture, GifColors colors) {
  const int w = picture.Width(), h = picture.Height();
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels.push_back(GifColor(picture, x, y, colors));
  }
  std::vector<Rgb> distinct;
  // Repeated colours stay in the list, so common ones weigh more in both the splits and the means.
  std::copy_if(pixels.begin(), pixels.end(), std::back_inserter(distinct), [](const Rgb& c) {
    return c != Rgb{0, 0, 0};
  });
  std::vector<Rgb> palette{{0, 0, 0}};
  if (!distinct.empty()) {
    // With black at entry 0, 255 colours fill the 256 places.
    const auto cut = MedianCut(distinct, 255);
    palette.insert(palette.end(), cut.begin(), cut.end());
  }
  // Caches the palette index per colour, so Nearest runs once for each distinct one. Black is
  // entered beforehand and maps to 0.
  std::map<Rgb, GifPixelType> lookup{{{0, 0, 0}, 0}};
  std::vector<GifPixelType> indices;
  indices.reserve(pixels.size());
  for (const Rgb& c : pixels) {
    auto [it, fresh] = lookup.try_emplace(c, 0);
    if (fresh) it->second = static_cast<GifPixelType>(Nearest(palette, c));
    indices.push_back(it->second);
  }
  WriteIndexed(path, w, h, palette, indices);
}

void WriteGifMask(const std::filesystem::path& path, const Canvas& picture) {
  std::vector<Rgb> grey;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    grey.push_back({v, v, v});
  }
  std::vector<GifPixelType> indices;
  for (int y = 0; y < picture.Height(); ++y) {
    // Entry i of the palette is grey level i, so the alpha value itself serves as the index.
    for (int x = 0; x < picture.Width(); ++x) indices.push_back(picture.Get(x, y).a);
  }
  WriteIndexed(path, picture.Width(), picture.Height(), grey, indices);
}

void WritePng(const std::filesystem::path& path, const Canvas& picture) {
  // Completes any pending drawing before the pixels are read.
  cairo_surface_flush(picture.Surface());
  if (cairo_surface_write_to_png(picture.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace bake
