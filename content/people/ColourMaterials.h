#pragma once
// One lit material per colour (to 1/255) and family, shared by every person or outfit item that
// wears that colour, so crowds and wardrobes instance instead of each piece owning a material.

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Material;
}

namespace content::people {

const std::shared_ptr<engine::Material>& ColourMaterial(const glm::vec3& color, const std::string& family);

}  // namespace content::people
