#pragma once
#include "game/menu/GarageScript.hpp"
#include "game/shell/Constant.hpp"

namespace game {

// The truck garage. Its choice is saved under "SelectedCar", the truck the player spawner creates.
class CarSelectionScript : public GarageScript {
public:
    engine::GameObject* CarContainer = nullptr;
    engine::GameObject* CarSelectionStuff = nullptr;
    engine::GameObject* CarSelectionCanvas = nullptr;
    engine::GameObject* mainMenuCamera = nullptr;
    engine::GameObject* CarSelectionCamera = nullptr;
    static inline int Body_no = 0;
    engine::GameObject* UnlockThisCarButton = nullptr;
    std::vector<int> VehiclePrices;
    // setCurrent() stores the index here without a range check, and onGo() saves it.
    int currentCar = 0;

    void BackButton() override;

protected:
    engine::GameObject* container() const override { return CarContainer; }
    engine::GameObject* unlockThisButton() const override { return UnlockThisCarButton; }
    const std::vector<int>& prices() const override { return VehiclePrices; }
    int& bodyNo() override { return Body_no; }
    void setCurrent(int index) override { currentCar = index; }
    std::string lockKeyPrefix() const override { return Constant::TruckLockPrefix; }
    std::string selectionKey() const override;
    void showGarage() override;
    void onGo() override;
};

} // namespace game
