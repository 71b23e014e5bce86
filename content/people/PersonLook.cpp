/*
 * Makes the description of a person, either from a seed or as the fixed police look. FromSeed
 * fills the fields one after another from a single Stream, so the order of the draws is part of
 * the result: adding, removing or moving one changes the later fields for existing seeds. Police
 * draws nothing and sets its fields directly, taking skin and hair from the same palettes.
 */
#include "content/people/PersonLook.h"

#include <array>
#include <random>

namespace content::people {

namespace {

// The standard fixes the numbers mt19937 yields but not those of its distributions, so the mapping
// to floats and indices is done here by hand to keep a seed's result the same across standard
// libraries.
class Stream {
 public:
  explicit Stream(uint32_t seed) : mt_(seed) {}
  // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 / 16777216,
  // so 1 is never reached.
  float Value() { return static_cast<float>(mt_() >> 8) / static_cast<float>(1u << 24); }
  float Range(float a, float b) { return a + (b - a) * Value(); }
  template <size_t N>
  const glm::vec3& Pick(const std::array<glm::vec3, N>& colors) {
    // The remainder depends on the palette's size, so adding a colour changes which one existing
    // seeds pick, though not the draws that follow.
    return colors[mt_() % N];
  }
  // Since Value stays below 1, a chance of 0 never succeeds and a chance of 1 always does.
  bool Chance(float p) { return Value() < p; }

 private:
  std::mt19937 mt_;
};

// Palettes picked so any combination still reads as a street outfit.
constexpr std::array<glm::vec3, 6> kSkins{{{0.96f, 0.80f, 0.67f},
                                           {0.89f, 0.69f, 0.53f},
                                           {0.78f, 0.57f, 0.42f},
                                           {0.62f, 0.43f, 0.30f},
                                           {0.45f, 0.30f, 0.20f},
                                           {0.32f, 0.21f, 0.14f}}};
// Police takes entry 0 here and entry 2 of the skins by index, so reordering either palette
// changes the officer.
constexpr std::array<glm::vec3, 6> kHair{{{0.08f, 0.07f, 0.06f},
                                          {0.25f, 0.16f, 0.09f},
                                          {0.45f, 0.30f, 0.16f},
                                          {0.85f, 0.70f, 0.40f},
                                          {0.60f, 0.25f, 0.12f},
                                          {0.70f, 0.70f, 0.72f}}};
constexpr std::array<glm::vec3, 10> kShirts{{{0.90f, 0.90f, 0.88f},
                                             {0.85f, 0.22f, 0.20f},
                                             {0.20f, 0.45f, 0.80f},
                                             {0.95f, 0.75f, 0.20f},
                                             {0.25f, 0.62f, 0.35f},
                                             {0.55f, 0.30f, 0.65f},
                                             {0.95f, 0.50f, 0.25f},
                                             {0.15f, 0.15f, 0.18f},
                                             {0.40f, 0.75f, 0.80f},
                                             {0.90f, 0.55f, 0.65f}}};
// Also used for bags.
constexpr std::array<glm::vec3, 6> kTrousers{{{0.16f, 0.22f, 0.40f},
                                              {0.12f, 0.12f, 0.14f},
                                              {0.45f, 0.40f, 0.32f},
                                              {0.30f, 0.32f, 0.35f},
                                              {0.55f, 0.50f, 0.40f},
                                              {0.35f, 0.25f, 0.18f}}};
constexpr std::array<glm::vec3, 5> kShoes{{{0.12f, 0.12f, 0.12f},
                                           {0.92f, 0.92f, 0.92f},
                                           {0.40f, 0.25f, 0.15f},
                                           {0.80f, 0.20f, 0.20f},
                                           {0.20f, 0.30f, 0.60f}}};
constexpr std::array<glm::vec3, 5> kAccents{{{0.85f, 0.22f, 0.20f},
                                             {0.15f, 0.15f, 0.18f},
                                             {0.20f, 0.45f, 0.80f},
                                             {0.95f, 0.95f, 0.95f},
                                             {0.25f, 0.55f, 0.30f}}};

}  // namespace

PersonLook PersonLook::FromSeed(uint32_t seed) {
  Stream r(seed);
  PersonLook look;
  look.skin = r.Pick(kSkins);
  const float hairRoll = r.Value();
  // One roll is tested against running totals: 8% bald, 37% short, 25% long, 15% bun and 15%
  // spiky. A roll of 0.5 fails the first two tests and gives Long.
  look.hair = hairRoll < 0.08f   ? HairStyle::Bald
              : hairRoll < 0.45f ? HairStyle::Short
              : hairRoll < 0.70f ? HairStyle::Long
              : hairRoll < 0.85f ? HairStyle::Bun
                                 : HairStyle::Spiky;
  // Drawn even for a bald head, as cap, bag and glove colours are without the item, so each person
  // uses the same number of draws.
  look.hairColor = r.Pick(kHair);
  look.shirt = r.Pick(kShirts);
  look.longSleeves = r.Chance(0.4f);
  look.trousers = r.Pick(kTrousers);
  look.shorts = r.Chance(0.2f);
  look.shoes = r.Pick(kShoes);
  look.cap = r.Chance(0.25f);
  look.capColor = r.Pick(kAccents);
  look.glasses = r.Chance(0.25f);
  look.bag = r.Chance(0.3f);
  look.bagColor = r.Pick(kTrousers);
  look.gloves = r.Chance(0.08f);
  look.gloveColor = r.Pick(kAccents);
  // A value of 0.5 gives 0.92 + 0.14 * 0.5 = 0.99.
  look.height = r.Range(kShortest, kTallest);
  look.build = r.Range(0.88f, 1.18f);
  return look;
}

// Fields not set here keep their defaults, which means no shorts, glasses, bag or gloves.
PersonLook PersonLook::Police() {
  PersonLook look;
  look.skin = kSkins[2];
  look.hair = HairStyle::Short;
  look.hairColor = kHair[0];
  look.shirt = {0.12f, 0.18f, 0.38f};
  look.longSleeves = true;
  look.trousers = {0.08f, 0.10f, 0.22f};
  look.shoes = {0.05f, 0.05f, 0.05f};
  // Needed besides the police flag, which only picks the shape of a cap that is worn.
  look.cap = true;
  look.capColor = {0.08f, 0.11f, 0.25f};
  look.police = true;
  look.height = 1.03f;
  look.build = 1.08f;
  return look;
}

}  // namespace content::people
