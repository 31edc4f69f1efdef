#include "game/hud/LetterTyping.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Translation.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"

namespace game {

void LetterTyping::onEnable() {
    SoundManager = engine::findWithTag("Sound");
    // Typed in the language in use: a translation only matches the whole line, never the part typed.
    startPrinting(engine::Translation::of(GameStoryString));
}

void LetterTyping::startPrinting(const std::string& str) { startRoutine(Type(str)); }

engine::Routine LetterTyping::Type(std::string str) {
    // Letters keep to their schedule from the start, so frame steps do not add up over a long text.
    const double first = double(engine::Time::time()) + 1.0;
    co_await engine::until([first] { return engine::Time::time() >= first; });
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (skip) {
            skip = false;
            if (MyText) MyText->text = str;
            break;
        }
        if (MyText) MyText->text.push_back(c);
        // A letter of more than one byte (ä, ñ) goes in whole.
        while (i + 1 < str.size() && (static_cast<unsigned char>(str[i + 1]) & 0xC0) == 0x80)
            if (MyText) MyText->text.push_back(str[++i]);
            else ++i;
        if (engine::alive(SoundManager))
            if (auto* manager = SoundManager->getComponent<game::SoundManager>()) manager->PlaySound(sounds::Typing);
        const double due = first + kLetterSeconds * double(i + 1);
        co_await engine::until([due] { return engine::Time::time() >= due; });
    }
    if (engine::alive(Ok)) Ok->setActive(true);
    engine::Time::setTimeScale(kHeldTimeScale);
}

void LetterTyping::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("MyText", MyText)
        .need("Ok", Ok);
}

} // namespace game
