#pragma once

// The ids of SoundManager's sound table, what PlaySound takes, in the order of the table's rows
// (SoundManager.cpp). The animal rows have no caller in the game; they keep their places so that
// every id stays what it was.
namespace game::sounds {
enum Id : int {
    ButtonClick,      // every button
    LevelSuccessLoop, // looping
    LevelFailed,
    CoinTick, // each step of a coin count-up
    DogAttack,
    DogGotHit,
    DogRunningLoop,
    DogWalkLoop,
    DogJump,
    DogDeath,
    LevelUp,
    StopEffects, // stops the effects source
    LevelUpLoop,
    DogMeetFriend,
    HenDying,
    RabbitDying,
    SheepDying,
    StagDying,
    ZebraDying,
    CowDying,
    CrocodileDying,
    BearDying,
    FoxDying,
    WolfDying,
    LionDying,
    ElephantDying,
    PantherDying,
    RhinoDying,
    CowAttack,
    CrocodileAttack,
    BearAttack,
    FoxAttack,
    WolfAttack,
    LionAttack,
    ElephantAttack,
    PantherAttack,
    RhinoAttack,
    StopAnimals, // stops the animal source
    StopDeath,   // stops the death source
    LevelFailedAgain,
    Rain,
    Drinking,      // after two seconds
    Eating,        // after a second and a half
    GarageOpening, // after a second
    Typing,        // each typed letter or digit
    Count
};
} // namespace game::sounds
