// Ear clipping for fills and mitred strips for strokes.
#include "engine/render/tessellator.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void Tessellator::clear() {
  vertices_.clear();
  indices_.clear();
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

  // See-through fills are cut into horizontal slabs: SDL's software renderer blends each
  // triangle through a scratch surface the size of its bounding box, and a fan's or an ear
  // clip's long slivers span the shape again and again. Slabs' boxes barely overlap. Between two
  // vertex heights every edge that spans the slab crosses it whole, so pairing the crossings
  // left to right gives the slab's trapezoids. Opaque fills keep their fans: the rasterizer can
  // leave a pixel row open where two slabs meet, which shows on a solid panel.
  if (color.a < 255 && n > 4) {
    vertices_.resize(base);
    std::vector<float>& ys = slabYs_;
    ys.clear();
    for (Vec2 v : p)
      ys.push_back(v.y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end(), [](float a, float b) { return b - a < 0.25f; }),
             ys.end());
    auto xAt = [](Vec2 a, Vec2 b, float y) { return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y); };
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
      const float y0 = ys[k];
      const float y1 = ys[k + 1];
      const float mid = (y0 + y1) * 0.5f;
      slabCuts_.clear();
      for (int i = 0; i < n; ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % n];
        if ((a.y <= mid) == (b.y <= mid)) continue;
        slabCuts_.push_back({xAt(a, b, mid), xAt(a, b, y0), xAt(a, b, y1)});
      }
      std::sort(slabCuts_.begin(), slabCuts_.end(),
                [](const SlabCut& l, const SlabCut& r) { return l.mid < r.mid; });
      for (size_t c = 0; c + 1 < slabCuts_.size(); c += 2) {
        const SlabCut& l = slabCuts_[c];
        const SlabCut& r = slabCuts_[c + 1];
        const int at = static_cast<int>(vertices_.size());
        vertices_.push_back({{l.bottom, y0}, color});
        vertices_.push_back({{r.bottom, y0}, color});
        vertices_.push_back({{r.top, y1}, color});
        vertices_.push_back({{l.top, y1}, color});
        for (int i : {0, 1, 2, 0, 2, 3})
          indices_.push_back(at + i);
      }
    }
    return;
  }

  // Circles, boxes and most art are convex: a strip that climbs both sides from the lowest
  // corner, always taking the lower of the two next corners, so each triangle spans only a
  // thin band of rows. A fan from one corner would make long slivers whose bounding boxes each
  // span the shape, and the software rasterizer walks every pixel of every box.
  bool convex = true;
  for (int i = 0; i < n && convex; ++i)
    convex = cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) * s >= -1e-4f;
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
