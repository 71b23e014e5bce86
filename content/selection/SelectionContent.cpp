/*
 * Makes the selection content available by name: the tables are read and registered at once, while
 * the panels are registered as build functions under the paths used to open them.
 */
#include "content/selection/SelectionContent.h"

#include <string>

#include "content/people/DressedCharacter.h"
#include "content/selection/OutfitPanel.h"
#include "content/selection/SelectionTables.h"
#include "content/selection/VehiclePanel.h"
#include "engine/core/Resources.h"

namespace content::selection {

void RegisterSelectionContent() {
  RegisterSelectionTables();
  people::RegisterDressedCharacter();
  engine::Resources::Register(std::string(kVehiclePanelPath), &BuildVehiclePanel);
  engine::Resources::Register(std::string(kOutfitPanelPath), &BuildOutfitPanel);
}

}  // namespace content::selection
