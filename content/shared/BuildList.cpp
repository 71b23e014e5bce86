#include "content/shared/BuildList.h"

namespace content {

const std::vector<std::string>& BuildList() {
  static const std::vector<std::string> list = {"Startup", "MainMenu", "ModeScene1", "ModeScene2",
                                                "ModeScene3", "ModeScene4", "RivexGamePlay",
                                                // a development scene, reached by name only
                                                "EnvironmentFixture"};
  return list;
}

}  // namespace content
