#pragma once
// The character model's outfit: eight lists of item objects, one shown per list (with a few
// layering rules), and on its first frame the outfit the store remembers. The indexes here are
// category indexes, positions within one list; the outfit panel's item indexes never reach this
// class except through its buttons' bindings.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

enum class OutfitCategory { Shirts, Pents, Caps, Glasses, Shoes, Gloves, Bags, Hairs };
inline constexpr int kOutfitCategoryCount = 8;

class Custmization : public engine::Behaviour {
 public:
  using ItemList = std::vector<engine::Ref<engine::GameObject>>;

  // The most recently created model; empty once it is gone.
  static Custmization* Instance();

  int currentIndex = 0;
  ItemList Shirts, Pents, Caps, Glasses, Shoes, Gloves, Bags, Hairs;

  void Awake() override;
  void Start() override;

  void ChangeShirts(int index);
  void ChangePents(int index);
  void ChangeCaps(int index);
  void ChangeGlasses(int index);
  void ChangeShoes(int index);
  void ChangeGloves(int index);
  void ChangeBags(int index);
  void ChangeHair(int index);
  // The operation of a category by its enum, for bindings made from a table.
  void Change(OutfitCategory category, int index);

  ItemList& List(OutfitCategory category);
  // The index of the one item shown in a list, -1 when none or several are.
  int ShownIndex(OutfitCategory category);

 private:
  static void ShowOnly(ItemList& list, int index);
  static void SetShown(ItemList& list, int index, bool shown);
};

// The store key that remembers a category's choice.
const char* OutfitKey(OutfitCategory category);

}  // namespace game
