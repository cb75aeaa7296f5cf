// A URL opener that writes down what it would open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/url/url_opener.h"

namespace services::test {

class RecordingUrlOpener : public UrlOpener {
 public:
  std::vector<std::string> opened;

 protected:
  bool launch(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
};

}  // namespace services::test
