#pragma once
// Network B's test-suite screen: a full-screen panel in the network-ads band listing what the
// network is configured with, one line each, and a close button. Object names: "AdTestSuite"
// (root), "TestSuiteTitle", "TestSuiteLine<N>" (from 0), "TestSuiteCloseButton".

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace kit::ads {

engine::GameObject* BuildTestSuitePanel(const std::string& title, const std::vector<std::string>& lines,
                                        std::function<void()> onClose);

}  // namespace kit::ads
