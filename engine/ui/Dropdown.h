#pragma once
// A choice list: shows the chosen option in its caption; a click (or submit) opens a list of the
// options just below it (above when there is no room), on a canvas one above its own so nothing
// of its band covers it. Picking an option closes the list and sets the value; a click anywhere
// else closes it unchanged. The list's items are buttons named "Item <index>: <text>".

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;

struct DropdownOption {
  std::string text;
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<DropdownOption> options;
  Ref<Text> captionText;
  float itemHeight = 0.0f;  // canvas units; 0: the dropdown's own height
  Signal<int> onValueChanged{"onValueChanged"};

  int value() const;
  // Notifies the listeners when the value changes; out-of-range values are clamped.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnSubmit() override;

 private:
  void Set(int v, bool notify);
  void Choose(int index);

  int value_ = 0;
  Ref<GameObject> list_;
};

}  // namespace engine
