#pragma once
// The names of a view's control fields that were left empty when its scene was built: a layout
// that forgets a field, or a new field no layout sets, shows up here instead of as a null
// dereferenced by a handler later.
#include <string>
#include <string_view>
#include <vector>

class ControlList {
 public:
  explicit ControlList(std::string prefix = {}) : prefix_(std::move(prefix)) {}

  // Notes the field `name`; an empty one is missing.
  ControlList& Add(std::string_view name, const void* control) {
    if (!control) missing_.push_back(prefix_ + std::string(name));
    return *this;
  }
  // Every element of a row of controls, as name0, name1 ...; an empty row is missing too.
  template <class Range>
  ControlList& AddEach(std::string_view name, const Range& controls) {
    std::size_t i = 0;
    for (const auto* control : controls) Add(std::string(name) + std::to_string(i++), control);
    if (i == 0) missing_.push_back(prefix_ + std::string(name));
    return *this;
  }
  // The controls of a part of the view, under `name` + "/".
  template <class Part>
  ControlList& AddPart(std::string_view name, const Part* part) {
    Add(name, part);
    if (!part) return *this;
    ControlList inner(prefix_ + std::string(name) + "/");
    part->ListControls(inner);
    missing_.insert(missing_.end(), inner.missing_.begin(), inner.missing_.end());
    return *this;
  }

  [[nodiscard]] const std::vector<std::string>& Missing() const { return missing_; }

 private:
  std::string prefix_;
  std::vector<std::string> missing_;
};
