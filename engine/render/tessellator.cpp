// Ear clipping for fills and mitred strips for strokes.
#include "engine/render/tessellator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace hy {
namespace {

/// Twice the signed area of the triangle a, b, c: positive when counter-clockwise.
float cross(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float signedArea(std::span<const Vec2> p) {
  float twice = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    twice += p[j].x * p[i].y - p[i].x * p[j].y;
  return twice * 0.5f;
}

/// Inside or on the edge of the triangle whose winding sign is `s`.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float s) {
  return cross(a, b, p) * s >= 0 && cross(b, c, p) * s >= 0 && cross(c, a, p) * s >= 0;
}

Vec2 unitNormal(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float len = d.length();
  return len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
}

/// The part of convex `in` on one side of the line x = `at` (or y = `at`): Sutherland-Hodgman.
/// Points made on the line lie on it exactly.
void clipTo(const std::vector<Vec2>& in, std::vector<Vec2>& out, bool onX, float at, bool less) {
  out.clear();
  auto coord = [&](Vec2 v) { return onX ? v.x : v.y; };
  auto inside = [&](Vec2 v) { return less ? coord(v) <= at : coord(v) >= at; };
  for (size_t i = 0; i < in.size(); ++i) {
    const Vec2 a = in[i];
    const Vec2 b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const float t = (at - coord(a)) / (coord(b) - coord(a));
      Vec2 q = a + (b - a) * t;
      (onX ? q.x : q.y) = at;
      out.push_back(q);
    }
  }
}

/// Where the horizontal line at `y` enters and leaves convex `p`.
std::pair<float, float> spanAt(std::span<const Vec2> p, float y) {
  float lo = 1e30f;
  float hi = -1e30f;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const Vec2 a = p[j];
    const Vec2 b = p[i];
    if ((a.y <= y) == (b.y <= y)) continue;
    const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return {lo, hi};
}

}  // namespace

bool Tessellator::fillWithRect(std::span<const Vec2> p, float area, Color color) {
  float bottom = 1e30f;
  float top = -1e30f;
  for (Vec2 v : p) {
    bottom = std::min(bottom, v.y);
    top = std::max(top, v.y);
  }
  // Try the box's bottom and top at a few depths into the shape: a rounded box's best is just
  // past its corners, an ellipse's a sixth of the way in.
  constexpr float kDepths[] = {0.01f, 0.03f, 0.06f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f};
  constexpr int kN = static_cast<int>(std::size(kDepths));
  float lowY[kN], highY[kN];
  std::pair<float, float> lowSpan[kN], highSpan[kN];
  for (int i = 0; i < kN; ++i) {
    lowY[i] = std::ceil(bottom + (top - bottom) * kDepths[i]);
    highY[i] = std::floor(top - (top - bottom) * kDepths[i]);
    lowSpan[i] = spanAt(p, lowY[i]);
    highSpan[i] = spanAt(p, highY[i]);
  }
  float best = 0;
  float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  for (int i = 0; i < kN; ++i) {
    for (int j = 0; j < kN; ++j) {
      const float y0 = lowY[i];
      const float y1 = highY[j];
      if (y1 - y0 < 4) continue;
      const float x0 = std::ceil(std::max(lowSpan[i].first, highSpan[j].first));
      const float x1 = std::floor(std::min(lowSpan[i].second, highSpan[j].second));
      if (x1 - x0 < 4) continue;
      const float a = (x1 - x0) * (y1 - y0);
      if (a > best) {
        best = a;
        bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
      }
    }
  }
  if (best < 0.5f * area) return false;

  outline_.assign(p.begin(), p.end());
  rects_.push_back({indices_.size(), static_cast<int>(bx0), static_cast<int>(by0),
                    static_cast<int>(bx1 - bx0), static_cast<int>(by1 - by0), color});
  // The pieces round the box: below it, above it, and the two sides of the band it spans.
  inPiece_ = true;
  clipTo(outline_, piece_, false, by0, true);
  fillPolygon(piece_, color);
  clipTo(outline_, piece_, false, by1, false);
  fillPolygon(piece_, color);
  clipTo(outline_, piece_, false, by0, false);
  clipTo(piece_, band_, false, by1, true);
  clipTo(band_, piece_, true, bx0, true);
  fillPolygon(piece_, color);
  clipTo(band_, piece_, true, bx1, false);
  fillPolygon(piece_, color);
  inPiece_ = false;
  return true;
}

void Tessellator::fillRows(std::span<const Vec2> points, Color color) {
  // Corners lose their fractions first, as the software renderer's triangles do, so a row's
  // ends fall where a triangle's edge would.
  rowCorners_.clear();
  for (Vec2 v : points)
    rowCorners_.push_back({std::trunc(v.x), std::trunc(v.y)});
  const std::span<const Vec2> p = rowCorners_;
  float bottom = 1e30f;
  float top = -1e30f;
  for (Vec2 v : p) {
    bottom = std::min(bottom, v.y);
    top = std::max(top, v.y);
  }
  const size_t first = rects_.size();
  const int n = static_cast<int>(p.size());
  const int r1 = static_cast<int>(std::ceil(top - 0.5f));
  for (int row = static_cast<int>(std::ceil(bottom - 0.5f)); row < r1; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    std::vector<float>& xs = rowXs_;
    xs.clear();
    for (int i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 a = p[j];
      const Vec2 b = p[i];
      if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      const int x0 = static_cast<int>(std::ceil(xs[k] - 0.5f));
      const int x1 = static_cast<int>(std::ceil(xs[k + 1] - 0.5f));
      if (x1 <= x0) continue;
      if (rects_.size() > first && rects_.back().x == x0 && rects_.back().w == x1 - x0 &&
          rects_.back().y + rects_.back().h == row) {
        ++rects_.back().h;  // the same span as the row beneath: one taller box
      } else {
        rects_.push_back({indices_.size(), x0, row, x1 - x0, 1, color});
      }
    }
  }
}

void Tessellator::clear() {
  vertices_.clear();
  indices_.clear();
  rects_.clear();
}

std::span<const Vec2> Tessellator::cleaned(std::span<const Vec2> points, bool closed) {
  constexpr float kSame = 1e-4f;
  clean_.clear();
  for (Vec2 p : points) {
    if (!clean_.empty() && std::abs(p.x - clean_.back().x) < kSame &&
        std::abs(p.y - clean_.back().y) < kSame) {
      continue;
    }
    clean_.push_back(p);
  }
  while (closed && clean_.size() > 1 && std::abs(clean_.front().x - clean_.back().x) < kSame &&
         std::abs(clean_.front().y - clean_.back().y) < kSame) {
    clean_.pop_back();
  }
  return clean_;
}

void Tessellator::addShape(const Shape& shape, const Affine& toScreen, Color tint) {
  mapped_.clear();
  for (Vec2 p : shape.points)
    mapped_.push_back(toScreen.apply(p));
  if (shape.closed && shape.filled && shape.fill.a > 0)
    fillPolygon(mapped_, tinted(shape.fill, tint));
  if (shape.outlineWidth > 0 && shape.outline.a > 0) {
    strokePolyline(mapped_, shape.closed, shape.outlineWidth * toScreen.meanScale(),
                   tinted(shape.outline, tint));
  }
}

void Tessellator::fillPolygon(std::span<const Vec2> points, Color color) {
  const std::span<const Vec2> p = cleaned(points, true);
  const int n = static_cast<int>(p.size());
  if (n < 3) return;
  const float area = signedArea(p);
  if (std::abs(area) < 1e-6f) return;
  const float s = area > 0 ? 1.0f : -1.0f;

  const int base = static_cast<int>(vertices_.size());
  for (Vec2 v : p)
    vertices_.push_back({v, color});
  auto triangle = [&](int a, int b, int c) {
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
  };

  bool convex = true;
  for (int i = 0; i < n && convex; ++i)
    convex = cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) * s >= -1e-4f;
  if (convex && !inPiece_ && std::abs(area) >= kRectMinArea) {
    vertices_.resize(base);
    if (fillWithRect(p, std::abs(area), color)) return;
    for (Vec2 v : p)
      vertices_.push_back({v, color});
  }

  // See-through fills are drawn as runs of whole pixel rows (the pixels whose centres are
  // inside): SDL's software renderer blends each triangle through a scratch surface the size
  // of its bounding box, while a row is blended in place and rows never overlap.
  if (color.a < 255) {
    vertices_.resize(base);
    fillRows(p, color);
    return;
  }

  // Circles, boxes and most art are convex: a strip that climbs both sides from the lowest
  // corner, always taking the lower of the two next corners, so each triangle spans only a
  // thin band of rows. A fan from one corner would make long slivers whose bounding boxes each
  // span the shape, and the software rasterizer walks every pixel of every box.
  if (convex) {
    int low = 0;
    for (int i = 1; i < n; ++i)
      if (p[i].y < p[low].y) low = i;
    int up = (low + 1) % n;
    int down = (low + n - 1) % n;
    triangle(low, up, down);
    for (int left = n - 3; left > 0; --left) {
      const int nextUp = (up + 1) % n;
      const int nextDown = (down + n - 1) % n;
      if (p[nextUp].y <= p[nextDown].y) {
        triangle(up, nextUp, down);
        up = nextUp;
      } else {
        triangle(up, nextDown, down);
        down = nextDown;
      }
    }
    return;
  }

  ring_.resize(n);
  for (int i = 0; i < n; ++i)
    ring_[i] = i;
  while (ring_.size() > 3) {
    const int m = static_cast<int>(ring_.size());
    bool clipped = false;
    for (int i = 0; i < m && !clipped; ++i) {
      const int ia = ring_[(i + m - 1) % m];
      const int ib = ring_[i];
      const int ic = ring_[(i + 1) % m];
      const float turn = cross(p[ia], p[ib], p[ic]) * s;
      if (std::abs(turn) < 1e-6f) {  // a point on a straight edge adds nothing
        ring_.erase(ring_.begin() + i);
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex corner
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        const int k = ring_[j];
        if (k == ia || k == ib || k == ic) continue;
        if (p[k] == p[ia] || p[k] == p[ib] || p[k] == p[ic]) continue;
        empty = !inTriangle(p[k], p[ia], p[ib], p[ic], s);
      }
      if (!empty) continue;
      triangle(ia, ib, ic);
      ring_.erase(ring_.begin() + i);
      clipped = true;
    }
    if (!clipped) {
      // Self-crossing outline: no ear is left, so fan what remains rather than drop it.
      for (size_t i = 1; i + 1 < ring_.size(); ++i)
        triangle(ring_[0], ring_[i], ring_[i + 1]);
      return;
    }
  }
  triangle(ring_[0], ring_[1], ring_[2]);
}

void Tessellator::strokePolyline(std::span<const Vec2> points, bool closed, float width,
                                 Color color) {
  const std::span<const Vec2> p = cleaned(points, closed);
  const int n = static_cast<int>(p.size());
  if (n < 2) return;
  if (n == 2) closed = false;
  const float h = std::max(width, kMinStrokePixels) * 0.5f;

  const int base = static_cast<int>(vertices_.size());
  auto pair = [&](Vec2 at, Vec2 offset) {
    vertices_.push_back({at + offset, color});
    vertices_.push_back({at - offset, color});
  };
  for (int i = 0; i < n; ++i) {
    const bool first = i == 0;
    const bool last = i == n - 1;
    if (!closed && (first || last)) {
      pair(p[i], (first ? unitNormal(p[0], p[1]) : unitNormal(p[n - 2], p[n - 1])) * h);
      continue;
    }
    const Vec2 n1 = unitNormal(p[(i + n - 1) % n], p[i]);
    const Vec2 n2 = unitNormal(p[i], p[(i + 1) % n]);
    const Vec2 sum = n1 + n2;
    const float len = sum.length();
    const float cosHalf = len > 1e-3f ? sum.dot(n1) / len : 0;
    if (cosHalf * kMiterLimit < 1) {  // too sharp for a miter: bevel
      pair(p[i], n1 * h);
      pair(p[i], n2 * h);
    } else {
      pair(p[i], sum * (h / (len * cosHalf)));
    }
  }
  const int pairs = (static_cast<int>(vertices_.size()) - base) / 2;
  auto quad = [&](int a, int b) {
    const int la = base + 2 * a;
    const int lb = base + 2 * b;
    indices_.insert(indices_.end(), {la, la + 1, lb, la + 1, lb + 1, lb});
  };
  for (int k = 0; k + 1 < pairs; ++k)
    quad(k, k + 1);
  if (closed) quad(pairs - 1, 0);
}

}  // namespace hy
