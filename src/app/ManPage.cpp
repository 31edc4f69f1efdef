#include "app/ManPage.hpp"

#include "game/menu/KeyList.hpp"


namespace app {

std::string ManPage::escape(const std::string& text) {
    // The \& added below is a zero-width character: it prints nothing but keeps the dot from being
    // first. The check covers only the first character of the text.
    std::string out;
    // A line that starts with a dot or an apostrophe would be taken for a request.
    if (!text.empty() && (text[0] == '.' || text[0] == '\'')) out += "\\&";
    // For example, --data-dir becomes \-\-data\-dir, which prints as real minus signs that can be
    // copied into a shell.
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    return out;
}

std::string ManPage::render(const std::vector<Options::Entry>& options, const std::string& version,
                            const std::string& date) {
    std::string page;
    page += ".TH BRAKESTORM 6 \"" + escape(date) + "\" \"Brakestorm ";
    page += escape(version);
    page += "\" \"Games\"\n";
    page += ".SH NAME\nbrakestorm \\- big\\-wheeled truck demolition game\n";
    page += ".SH SYNOPSIS\n.B brakestorm\n[\\fIOPTIONS\\fR]\n";
    page += ".SH DESCRIPTION\n"
            "Drive a big\\-wheeled truck in closed arenas and wreck the opponent trucks that come in waves, or "
            "drive stunt courses to the finish.\n"
            "Without options the game opens a window; without a display it plays headless with the autoplay bot.\n"
            ".PP\n"
            "The keyboard, a gamepad and the mouse all play it.\n";
    // The game's own table of controls, the one its key bindings come from.
    page += ".SH CONTROLS\n";
    for (const auto& row : game::KeyList::rows()) {
        page += ".TP\n\\fB";
        page += escape(row.action);
        page += "\\fR\nPlayer 1: ";
        page += escape(row.player1);
        page += "; player 2: ";
        page += escape(row.player2);
        page += "; gamepad: ";
        // roff's own dash where the table has none bound.
        page += row.gamepad == "\u2014" ? std::string("\\(em") : escape(row.gamepad);
        page += "\n";
    }
    page += ".SH OPTIONS\n";
    for (const auto& o : options) {
        page += ".TP\n\\fB";
        page += escape(o.names);
        page += "\\fR";
        if (!o.value.empty()) {
            page += " \\fI";
            page += escape(o.value);
            page += "\\fR";
        }
        page += "\n";
        page += escape(o.description);
        page += "\n";
    }
    page += ".SS Scenes\n\\fB\\-\\-scene\\fR opens one of:";
    for (const auto& name : Options::sceneNames()) page += " \\fB" + escape(name) + "\\fR";
    page += ".\n";
    auto section = [&](const char* title, const std::vector<Options::Note>& notes) {
        page += ".SH ";
        page += title;
        page += "\n";
        for (const auto& n : notes) page += ".TP\n\\fB" + escape(n.name) + "\\fR\n" + escape(n.text) + "\n";
    };
    section("EXIT STATUS", Options::exitStatuses());
    section("ENVIRONMENT", Options::environment());
    section("FILES", Options::folders());
    return page;
}

} // namespace app
