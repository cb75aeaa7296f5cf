// The runtime's text metrics, or an estimate without a font.
#include "engine/render/text_metrics.h"

#include "engine/core/runtime.h"

namespace hy {
namespace {

class EstimatedMetrics final : public TextMetrics {
 public:
  float width(std::string_view text, float pixelSize, bool bold) const override {
    size_t glyphs = 0;
    for (unsigned char c : text)
      glyphs += (c & 0xC0) != 0x80;  // count UTF-8 lead bytes
    return static_cast<float>(glyphs) * pixelSize * (bold ? 0.6f : 0.55f);
  }
  float lineHeight(float pixelSize) const override { return pixelSize * 1.2f; }
};

}  // namespace

const TextMetrics& textMetricsOf(const Runtime& runtime) {
  static const EstimatedMetrics estimate;
  if (const TextMetrics* m = runtime.service<TextMetrics>()) return *m;
  return estimate;
}

}  // namespace hy
