// A UI text: the string a label shows.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace hy {

class Text : public Copyable<Text> {
 public:
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}

  /// What the label shows.
  std::string text;
};

}  // namespace hy
