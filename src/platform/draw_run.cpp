// Drawing one kept draw on a box of the back buffer: the same pixels whichever rows of
// the draw the box holds, so a frame drawn in bands is the frame drawn whole.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/blend_span.h"
#include "platform/draw_queue.h"
#include "platform/sample_run.h"

namespace plat {
namespace {

std::uint32_t* Row(std::uint32_t* frame, long long y) {
  return frame + static_cast<std::size_t>(y) * ScreenWidth;
}

// Drawn without its transparency, a picture's cleared border shows: black, since its
// words are all 0. Blends those words over `area` outside `hole`.
void BlendClearWordsAround(std::uint32_t* frame, const Box& area, const Box& hole, const SpanBlend& blend) {
  static constexpr std::array<std::uint32_t, ScreenWidth> Clear{};
  auto band = [&](long long x1, long long y1, long long x2, long long y2) {
    if (x2 > x1 && y2 > y1)
      BlendRows(Row(frame, y1) + x1, ScreenWidth, Clear.data(), 0, static_cast<int>(x2 - x1),
                static_cast<int>(y2 - y1), blend);
  };
  if (hole.Empty()) return band(area.x1, area.y1, area.x2, area.y2);
  band(area.x1, area.y1, area.x2, hole.y1);
  band(area.x1, hole.y2, area.x2, area.y2);
  band(area.x1, hole.y1, hole.x1, hole.y2);
  band(hole.x2, hole.y1, area.x2, hole.y2);
}

// The picture drawn 1:1 with its (0, 0) at (ox, oy), over the screen box `area` only.
// The one place a rectangle of the whole picture is mapped onto the kept box.
void RunPicture(const Draw& d, std::uint32_t* frame, const Box& area) {
  const ImageRecord& img = d.image;
  const long long ox = d.ox, oy = d.oy;
  const Box kept{std::max(area.x1, ox + img.boxX), std::max(area.y1, oy + img.boxY),
                 std::min(area.x2, ox + img.boxX + img.boxWidth),
                 std::min(area.y2, oy + img.boxY + img.boxHeight)};
  if (!kept.Empty()) {
    const std::uint32_t* src = img.pixels + static_cast<std::size_t>(kept.y1 - oy - img.boxY) * img.boxWidth +
                               static_cast<std::size_t>(kept.x1 - ox - img.boxX);
    BlendRows(Row(frame, kept.y1) + kept.x1, ScreenWidth, src, img.boxWidth,
              static_cast<int>(kept.x2 - kept.x1), static_cast<int>(kept.y2 - kept.y1), d.blend);
  }
  // With its transparency the border blends to nothing.
  if (!d.sourceAlpha && img.Cropped()) BlendClearWordsAround(frame, area, kept, d.blend);
}

// A turned or scaled picture over `box`: each pixel reads where the picture's fixed
// origin and steps put it, by integer steps from the turn's corner.
void RunTurned(const Draw& d, std::uint32_t* frame, const Box& box) {
  const ImageRecord& img = d.image;
  const Turn& t = d.turn;
  const SpanBlend& blend = d.blend;
  const bool sourceAlpha = d.sourceAlpha, mirrored = t.mirrored;
  long long w = img.width, h = img.height;
  long long stepU = t.stepU, rowU = t.rowU;
  const long long stepV = t.stepV, rowV = t.rowV;
  // The box lies within the picture's own box on screen, so these stay far from the
  // limits of 64 bits for any scale a draw allows; checked all the same.
  const __int128 toX = static_cast<__int128>(box.x1) - t.cornerX;
  const __int128 toY = static_cast<__int128>(box.y1) - t.cornerY;
  const __int128 wideU = static_cast<__int128>(t.u) + toX * stepU + toY * rowU;
  const __int128 wideV = static_cast<__int128>(t.v) + toX * stepV + toY * rowV;
  constexpr __int128 Limit = static_cast<__int128>(1) << 61;
  if (wideU > Limit || wideU < -Limit || wideV > Limit || wideV < -Limit) return;
  long long fu00 = static_cast<long long>(wideU);
  long long fv00 = static_cast<long long>(wideV);
  if (mirrored) {
    fu00 = (w << 32) - 1 - fu00;
    stepU = -stepU;
    rowU = -rowU;
  }
  constexpr long long Unit = 1LL << 32;
  const int n = static_cast<int>(box.x2 - box.x1);
  // Every row on its own: the general turned case, and a cropped picture drawn without
  // its transparency, whose cleared border must show.
  auto sampleEachRow = [&](long long boxU, long long boxV, auto fill) {
    std::array<std::uint32_t, ScreenWidth> line;
    for (long long yy = box.y1; yy < box.y2; ++yy) {
      const long long fu = fu00 + rowU * (yy - box.y1), fv = fv00 + rowV * (yy - box.y1);
      const SampleRun run = FindSampleRun(fu, stepU, boxU, fv, stepV, boxV, n);
      if (run.first > run.last) continue;
      const int count = run.last - run.first + 1;
      fill(line.data(), fu + stepU * run.first, fv + stepV * run.first, count);
      BlendSpan(Row(frame, yy) + box.x1 + run.first, line.data(), count, blend);
    }
  };
  const std::uint32_t* pixels = img.pixels;
  const long long bx = img.boxX, by = img.boxY, bw = img.boxWidth, bh = img.boxHeight;
  if (!sourceAlpha && img.Cropped()) {
    sampleEachRow(w, h, [&](std::uint32_t* out, long long u, long long v, int count) {
      for (int k = 0; k < count; ++k, u += stepU, v += stepV) {
        const long long iu = (u >> 32) - bx, iv = (v >> 32) - by;
        out[k] =
            iu >= 0 && iu < bw && iv >= 0 && iv < bh ? pixels[static_cast<std::size_t>(iv * bw + iu)] : 0u;
      }
    });
    return;
  }
  // From here on in the kept box's coordinates: outside it every pixel is clear and
  // blends to nothing.
  if (bw == 0 || bh == 0) return;
  fu00 -= bx << 32;
  fv00 -= by << 32;
  w = bw;
  h = bh;
  if (stepV == 0 && rowU == 0) {
    // Unturned (scaled, mirrored or both): every row reads the same columns. The row
    // buffer is this block's own, so the copies into it vectorise.
    std::array<std::uint32_t, ScreenWidth> line;
    const SampleRun run = FindSampleRun(fu00, stepU, w, 0, 0, 1, n);
    if (run.first > run.last) return;
    const int count = run.last - run.first + 1;
    if (stepU == -Unit && rowV == Unit) {
      // Mirrored at scale 1 (every right-facing figure): each row is its image row
      // read backwards, so no column table is needed.
      const long long last = (fu00 + stepU * run.first) >> 32;
      for (long long yy = box.y1; yy < box.y2; ++yy) {
        const long long iv = (fv00 >> 32) + (yy - box.y1);
        if (iv < 0 || iv >= h) continue;
        ReadBackwards(line.data(), pixels + static_cast<std::size_t>(iv * w + last), count);
        BlendSpan(Row(frame, yy) + box.x1 + run.first, line.data(), count, blend);
      }
      return;
    }
    std::array<int, ScreenWidth> cols;
    for (int k = 0; k < count; ++k) cols[k] = static_cast<int>((fu00 + stepU * (run.first + k)) >> 32);
    // Scaled up, several screen rows show one image row: it is sampled once for them.
    long long sampled = -1;
    for (long long yy = box.y1; yy < box.y2; ++yy) {
      const long long iv = (fv00 + rowV * (yy - box.y1)) >> 32;
      if (iv < 0 || iv >= h) continue;
      if (iv != sampled) {
        SampleColumns(line.data(), pixels + static_cast<std::size_t>(iv * w), cols.data(), count);
        sampled = iv;
      }
      BlendSpan(Row(frame, yy) + box.x1 + run.first, line.data(), count, blend);
    }
    return;
  }
  SampledRows rows;
  rows.dst = Row(frame, box.y1) + box.x1;
  rows.dstStride = ScreenWidth;
  rows.pixels = pixels;
  rows.w = w;
  rows.h = h;
  rows.u = fu00;
  rows.v = fv00;
  rows.stepU = stepU;
  rows.stepV = stepV;
  rows.rowU = rowU;
  rows.rowV = rowV;
  rows.n = n;
  rows.rows = static_cast<int>(box.y2 - box.y1);
  BlendSampledRows(rows, blend);
}

void RunFill(const Draw& d, std::uint32_t* frame, const Box& area) {
  FillRectSolid(frame, static_cast<int>(area.x1), static_cast<int>(area.y1), static_cast<int>(area.x2),
                static_cast<int>(area.y2), d.colour, d.blend);
}

// Pixels made for the draw (a line of text), one word for each pixel of its area.
void RunPixels(const Draw& d, std::uint32_t* frame, const Box& area) {
  const long long stride = d.area.x2 - d.area.x1;
  const std::uint32_t* src =
      d.pixels + static_cast<std::size_t>((area.y1 - d.area.y1) * stride + (area.x1 - d.area.x1));
  BlendRows(Row(frame, area.y1) + area.x1, ScreenWidth, src, static_cast<int>(stride),
            static_cast<int>(area.x2 - area.x1), static_cast<int>(area.y2 - area.y1), d.blend);
}

}  // namespace

void RunDraw(const Draw& draw, std::uint32_t* frame, int y1, int y2) {
  Box area = draw.area;
  area.y1 = std::max<long long>(area.y1, y1);
  area.y2 = std::min<long long>(area.y2, y2);
  if (area.Empty()) return;
  switch (draw.kind) {
    case DrawKind::Fill: return RunFill(draw, frame, area);
    case DrawKind::Picture: return RunPicture(draw, frame, area);
    case DrawKind::Turned: return RunTurned(draw, frame, area);
    case DrawKind::Pixels: return RunPixels(draw, frame, area);
  }
}

}  // namespace plat
