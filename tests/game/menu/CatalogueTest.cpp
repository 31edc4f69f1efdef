// The shipped translations against the texts the screens are built with: a text of the main menu,
// its dialogs, the intro, the loading screen, a level's, a course's or free play's HUD, the services'
// dialogs, a level's story line or objective, or a notice, with no translation in a shipped catalogue
// fails, named with its file.
#include "../GameFixture.hpp"

#include "app/TranslationWatch.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/shell/SplashVideo.hpp"
#include "sdk/review/ReviewManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Translation.hpp"
#include "game/menu/KeyBindings.hpp"
#include "game/menu/Language.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace {

struct Catalogues : GameFixture {};

TEST_F(Catalogues, EveryTextOfTheScreensAndTheLevelsHasATranslationInEveryShippedLanguage) {
    // Every label of each scene and of the objects kept across loads (the services' dialogs, the save
    // strip), shown or hidden; the scripted runs check what is set while playing.
    app::TranslationWatch watch;
    std::string error;
    ASSERT_TRUE(watch.open(error)) << error;
    engine::Prefs::setInt("ConsentAccepted", 1);
    load("MainMenu");
    frames(2);
    watch.look(true);
    for (const char* scene : {"Intro", "Splash", "Loading", "GamePlayStunt", "GamePlayFree"}) {
        load(scene);
        frames(2);
        watch.look(true);
    }
    game::LevelRequest::submit({game::PlayMode::Arena, 1});
    load("GamePlay");
    frames(2);
    watch.look(true);
    // What the levels' own files tell the player: each level's story line and objective, each course's name.
    size_t levelTexts = 0;
    for (const char* kind : {"arena", "stunt"})
        for (const auto& file : std::filesystem::directory_iterator(engine::Application::assetsDir() + "/levels/" + kind)) {
            auto level = nlohmann::json::parse(std::ifstream(file.path()), nullptr, false);
            for (const char* key : {"story", "objective", "name"})
                if (level.is_object() && level.contains(key) && level[key].is_string()) {
                    watch.add(level[key].get<std::string>());
                    ++levelTexts;
                }
        }
    EXPECT_EQ(levelTexts, 30u + 17u + 10u + 10u)
        << "a story for each level and course, an objective for levels 1 to 17, a name for each course";
    // Texts put up only when something happens, from the lists their code shows them from: the save
    // strip's lines, the intro cards, the review service's thanks.
    for (size_t n = 0; n < size_t(engine::Prefs::Notice::Count); ++n) watch.add(engine::Prefs::noticeText(engine::Prefs::Notice(n)));
    for (const auto& card : game::SplashVideo::cards()) watch.add(card.title);
    watch.add(sdk::review::ReviewManager::kThanks);
    for (int players : {1, 2}) watch.add(game::GamePlayHud::gamepadUnpluggedText(players, players));
    ASSERT_GT(watch.seen(), 200u);
    EXPECT_EQ(watch.untranslated(), "");
}

} // namespace

namespace {

// The locale picks a shipped language the way the C library reads it: LANGUAGE's list first, then the
// first of LC_ALL, LC_MESSAGES and LANG that is set; anything else is English.
TEST(LanguageTest, TheLocaleNamesTheLanguage) {
    struct Case {
        const char *language, *all, *messages, *lang, *expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "es_MX.UTF-8", "de_DE.UTF-8", "es"},
        {nullptr, "C.UTF-8", "es_ES", "de_DE", "en"},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "en"},
        {"fr:es:de", nullptr, nullptr, "de_DE", "es"},
        {"fr", nullptr, nullptr, "de_AT@euro", "de"},
        {"", nullptr, nullptr, "POSIX", "en"},
    };
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        saved.push_back({name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        for (auto [name, value] : {std::pair{"LANGUAGE", c.language}, {"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}})
            value ? setenv(name, value, 1) : unsetenv(name);
        EXPECT_EQ(game::Language::fromEnvironment(), c.expected);
    }
    for (const auto& [name, value] : saved) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

// The settings panel's choice outranks the locale, is saved, and draws the catalogue's texts at once;
// a catalogue that cannot be read leaves the game in English with a line saying why.
TEST(LanguageTest, TheChoiceIsSavedAndACatalogueThatCannotBeReadLeavesEnglish) {
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    EXPECT_EQ(engine::Translation::language(), "en");
    EXPECT_EQ(engine::Translation::of("CLOSE"), "CLOSE");
    game::Language::choose("de");
    EXPECT_EQ(engine::Prefs::getString(game::Language::kPrefsKey), "de");
    EXPECT_EQ(engine::Translation::language(), "de");
    EXPECT_EQ(engine::Translation::of("CLOSE"), "SCHLIESSEN");
    EXPECT_EQ(engine::Translation::of("WAVE 2/5"), "WELLE 2/5");
    EXPECT_EQ(engine::Translation::of("no such text"), "no such text");
    // A sentence around names: the key list's refusal, its names translated too.
    EXPECT_EQ(game::KeyBindings::rebind(2, 1, "A"), "A macht schon: Links lenken");
    EXPECT_EQ(engine::Translation::format("{2} and {1}", {"x", "y"}), "y and x") << "no entry: the pattern as written";
    game::Language::choose("es");
    EXPECT_EQ(engine::Translation::of("LEVEL 30"), "NIVEL 30");
    game::Language::choose("xx");
    EXPECT_EQ(engine::Prefs::getString(game::Language::kPrefsKey), "es") << "not a shipped language";

    engine::Prefs::setString(game::Language::kPrefsKey, "de");
    engine::Application::setAssetsDir("/nonexistent");
    engine::Log::clearCapture();
    game::Language::apply();
    EXPECT_EQ(engine::Translation::language(), "en");
    EXPECT_TRUE(engine::Log::contains("language: /nonexistent/locale/de.po: cannot be read; the texts stay in English"));
    engine::Application::setAssetsDir("");
    engine::Prefs::deleteAll();
    engine::Runtime::reset();
}

// The catalogue reader: entries, continued lines and escapes; fuzzy and empty ones left out; a
// broken line named with its place.
TEST(LanguageTest, ACatalogueIsReadAsGettextWritesIt) {
    const std::string path = ::testing::TempDir() + "/t.po";
    auto read = [&](const std::string& text, engine::Translation::Catalogue& c, std::string& error) {
        std::ofstream(path, std::ios::binary) << text;
        c.clear();
        return engine::Translation::read(path, c, error);
    };
    engine::Translation::Catalogue c;
    std::string error;
    ASSERT_TRUE(read("msgid \"\"\nmsgstr \"Language: de\\n\"\n\n# a note\nmsgid \"A \\\"B\\\"\"\nmsgstr \"\"\n\"C\\n\"\n\"D\"\n\n"
                     "#, fuzzy\nmsgid \"E\"\nmsgstr \"F\"\n\nmsgid \"G\"\nmsgstr \"\"\n\r\nmsgid \"H\"\r\nmsgstr \"I\"\r\n",
                     c, error)) << error;
    EXPECT_EQ(c, (engine::Translation::Catalogue{{"A \"B\"", "C\nD"}, {"H", "I"}}));
    EXPECT_FALSE(read("msgid \"A\"\nmsgstr \"B\"\n\nmsgid A\n", c, error));
    EXPECT_EQ(error, path + ":4: a quoted text that does not close or has an unknown escape");
    EXPECT_FALSE(read("msgid \"A\"\nsomething else\n", c, error));
    EXPECT_EQ(error, path + ":2: not a line of a catalogue");
    std::remove(path.c_str());
}

} // namespace
