#pragma once
// Shorthands for builders: the common UI objects with their usual parts. Positions and sizes are
// canvas units; "centre" places the object's centre relative to its parent's centre.

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Transform;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;

// A canvas (with its RectTransform) in the given stacking band.
Canvas* MakeCanvas(std::string name, int sortingOrder, Transform* parent = nullptr);
RectTransform* MakeRect(std::string name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
RectTransform* MakeRect(std::string name, Transform* parent, glm::vec2 centre, glm::vec2 size);
// A rectangle filling its parent.
RectTransform* MakeFullRect(std::string name, Transform* parent);
Image* MakeImage(std::string name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                 glm::vec4 color = {1, 1, 1, 1});
Text* MakeText(std::string name, Transform* parent, std::string text, int fontSize, glm::vec2 centre,
               glm::vec2 size);
// An image with a button, and a centred label child named "Text" when the label is not empty.
Button* MakeButton(std::string name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                   std::string label = {});

}  // namespace engine
