#pragma once
#include "engine/core/Component.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Wiring;
} // namespace engine

namespace game {

class MainMenuScript;

// The one design behind the truck garage and the driver garage: one model at a time out of a
// container, step controls, three stat bars, unlock with coins, a rewarded video for coins, and go.
// The two garages differ in their own fields, keys and cameras (CarSelectionScript,
// CharacterSelectionScript).
class GarageScript : public engine::Component {
public:
    struct VehicleStats {
        float acceraltion = 0.0f;
        float health = 0.0f;
        float topSpeed = 0.0f;
    };

    engine::GameObject* LevelSelectionStuff = nullptr;
    engine::GameObject* LevelSelectionCanvas = nullptr;
    engine::GameObject* left_button = nullptr;
    engine::GameObject* rightbutton = nullptr;
    engine::GameObject* goButton = nullptr;
    engine::GameObject* unlockdialog = nullptr;
    engine::GameObject* loadingScreenObject = nullptr;
    // The price tag; holds a text that shows the price.
    engine::GameObject* Prices = nullptr;
    // The garage's coin counter; its first child carries the text.
    engine::GameObject* EarnedCoins = nullptr;
    engine::GameObject* UnlockButton = nullptr;
    engine::GameObject* Stats = nullptr;
    engine::GameObject* notEnoughMoney = nullptr;
    engine::Image* acclFiller = nullptr;
    engine::Image* Healthfiller = nullptr;
    engine::Image* speedFiller = nullptr;
    std::vector<VehicleStats> vehicleStat;
    MainMenuScript* MMS = nullptr;

    void setUpCarSelection();
    void moveRight();
    void moveLeft();
    void UnlockThisTruck();
    void ShowRewardedVideoToEarnCoins();
    void RewardedAdCompleted();
    void NowLoadLevel();
    virtual void BackButton() = 0;
    void Home();
    void CloseNotEnoughMoney();
    // The model on show, and whether the player owns model `index` (what the garage's lock shows).
    int modelOnShow() { return bodyNo(); }
    bool owns(int index) const;

    void onEnable() override;
    void start() override;

protected:
    // What tells the two garages apart.
    virtual engine::GameObject* container() const = 0;
    virtual engine::GameObject* unlockThisButton() const = 0;
    virtual const std::vector<int>& prices() const = 0;
    virtual int& bodyNo() = 0;
    virtual void setCurrent(int index) = 0;
    virtual std::string lockKeyPrefix() const = 0;
    // The saved key that holds the model chosen here.
    virtual std::string selectionKey() const = 0;
    // Shows the garage's interface and camera in place of the one before it.
    virtual void showGarage() = 0;
    // The banner calls and the saved key of go.
    virtual void onGo() = 0;

    void writeCoins(int coins);
    int coins() const;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void step(int by);
    void showModel(int index);
    void showLockState(bool unlocked);
    void setStats(int input);
    engine::Routine LoadScene(std::string SceneName);

    engine::Animator* anim = nullptr;
    // Expires with the garage, so a late advert completion cannot reach a garage that is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace game
