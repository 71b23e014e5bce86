#pragma once
// A street with one model vehicle parked for a close look, or the whole range in a row: for
// screenshots of the models and for checking them by eye.

namespace content::vehicles {

enum class Showcase { Sedan, Hatchback, Suv, Pickup, Sports, Van, Taxi, Police, Bike, Helicopter, Lineup };

void BuildVehicleShowcase(Showcase what);

}  // namespace content::vehicles
