// The scripted runs' translation check: the labels shown now, in the scene and kept across loads, each
// against the shipped catalogues; a hidden label is not read, and a sentence made around names passes
// only with a translated name or a key's in it.
#include "../engine/EngineFixture.hpp"

#include "app/TranslationWatch.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Text.hpp"

namespace {

struct TranslationWatchTest : EngineFixture {
    engine::GameObject* label(engine::Scene& in, const std::string& text) {
        auto* o = in.createObject("Label");
        o->addComponent<engine::Text>()->text = text;
        return o;
    }
};

TEST_F(TranslationWatchTest, ATextShownWithNoEntryInAShippedCatalogueIsReportedWithEachCatalogue) {
    app::TranslationWatch watch;
    std::string error;
    ASSERT_TRUE(watch.open(error)) << error;
    label(scene(), "CLOSE");
    label(scene(), "WAVE 3/5");         // a number in an entry's {n}
    label(scene(), "R already does: Repair"); // "{1} already does: {2}" with a key and an action
    label(scene(), "12 %");             // no letter: the same in every language
    label(scene(), "Not a text of the game")->setActive(false);
    watch.look();
    EXPECT_EQ(watch.seen(), 3u);
    EXPECT_EQ(watch.untranslated(), "");

    label(engine::SceneManager::persistentScene(), "A notice \"nobody\" wrote");
    label(scene(), "R already does: something nobody translated");
    watch.look();
    std::string gaps = watch.untranslated();
    for (const char* language : {"de.po has no translation of:", "es.po has no translation of:"})
        EXPECT_NE(gaps.find(language), std::string::npos) << gaps;
    EXPECT_NE(gaps.find("\nmsgid \"A notice \\\"nobody\\\" wrote\"\nmsgstr \"\"\n"), std::string::npos) << gaps;
    EXPECT_NE(gaps.find("\nmsgid \"R already does: something nobody translated\"\n"), std::string::npos) << gaps;
    EXPECT_EQ(gaps.find("Not a text of the game"), std::string::npos) << "a hidden label is not read";
    EXPECT_EQ(gaps.find("CLOSE"), std::string::npos) << gaps;
}

TEST_F(TranslationWatchTest, ACatalogueThatCannotBeReadIsNamed) {
    engine::Application::setAssetsDir("/nonexistent");
    app::TranslationWatch watch;
    std::string error;
    EXPECT_FALSE(watch.open(error));
    EXPECT_EQ(error, "/nonexistent/locale/de.po: cannot be read");
    engine::Application::setAssetsDir("");
}

} // namespace
