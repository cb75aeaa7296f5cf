// How wide text is, so that layout (wrapping, link hit boxes) matches what the backend draws.
// The window's font provides it as a runtime service; without one an estimate stands in.
#pragma once

#include <string_view>

namespace hy {

class Runtime;

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  /// Width in pixels of one line of `text` drawn at `pixelSize`.
  virtual float width(std::string_view text, float pixelSize, bool bold) const = 0;
  /// Distance between two baselines at `pixelSize`.
  virtual float lineHeight(float pixelSize) const = 0;
};

/// The runtime's metrics, or a fixed estimate (0.55 em a character) when no font is loaded.
const TextMetrics& textMetricsOf(const Runtime& runtime);

}  // namespace hy
