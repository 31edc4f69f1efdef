#pragma once
#include "game/menu/GarageScript.hpp"
#include "game/shell/Constant.hpp"

namespace game {

// The driver garage. Its choice is saved under "SelectedChar", the driver the player spawner seats in
// the chosen truck; the truck choice stays as the truck garage left it.
class CharacterSelectionScript : public GarageScript {
public:
    engine::GameObject* CharContainer = nullptr;
    engine::GameObject* CharSelectionStuff = nullptr;
    engine::GameObject* CharSelectionCanvas = nullptr;
    engine::GameObject* CarSelectionCanvas = nullptr;
    engine::GameObject* CarSelectionCam = nullptr;
    engine::GameObject* CharSelectionCamera = nullptr;
    static inline int Body_no = 0;
    engine::GameObject* UnlockThisCharrButton = nullptr;
    std::vector<int> CharacterPrices;
    int currentChar = 0;

    void BackButton() override;

protected:
    engine::GameObject* container() const override { return CharContainer; }
    engine::GameObject* unlockThisButton() const override { return UnlockThisCharrButton; }
    const std::vector<int>& prices() const override { return CharacterPrices; }
    int& bodyNo() override { return Body_no; }
    void setCurrent(int index) override { currentChar = index; }
    std::string lockKeyPrefix() const override { return Constant::DriverLockPrefix; }
    std::string selectionKey() const override;
    void showGarage() override;
    void onGo() override;
};

} // namespace game
