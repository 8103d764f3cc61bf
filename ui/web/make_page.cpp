// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the web page of the window from the layout table and the spoken names, as the two windows read them
// when they start: every control's place, size, font, colour and stacking order as CSS, the controls in the
// order a reader meets them, the keys as buttons with the names a reader hears.
//   make_page <index.html> <script>...     the page, the scripts inside, its faces in fonts/<file>.woff2
//   make_page --text <file> <text file>    every character the page sets in that file's face, for its subset
//   make_page --manifest <file> <side>...  the web app manifest, for a browser that installs the page, with
//                                          its icons icon-<side>.png
#include "exercise/trainer.h"
#include "ui/layout/Spoken.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the ending panel says once «Выход» or Escape has ended the drill: a tab cannot close itself.
constexpr const char* EndedText = "Работа окончена.";
constexpr const char* AgainCaption = "Начать заново";

// The free faces that stand in for the Windows families, as on the Linux desktop, each a subsetted file.
struct TFace {
    const char* Family;   // the Windows family in the layout
    const char* Free;     // its free stand-in
    const char* Generic;  // the kind, should neither load
    const char* FileStem; // <stem>-Regular and <stem>-Bold
};
constexpr TFace Faces[] = {
    {"Times New Roman", "Liberation Serif", "serif", "LiberationSerif"},
    {"Arial", "Liberation Sans", "sans-serif", "LiberationSans"},
    {"MS Sans Serif", "Liberation Sans", "sans-serif", "LiberationSans"},
    {"Arial Unicode MS", "DejaVu Sans", "sans-serif", "DejaVuSans"},
};

const TFace& FaceOf(const char* family) {
    for (const TFace& face : Faces)
        if (std::strcmp(face.Family, family) == 0)
            return face;
    return Faces[1];
}

// The file of a font's face and weight.
std::string FileOf(const TFontSpec& font) {
    return std::string(FaceOf(font.Family).FileStem) + (font.Bold ? "-Bold" : "-Regular");
}

std::string Colour(TColor c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(c) & 0xFFFFFFu);
    return text;
}

// Half of n as a CSS length: the corner ellipse's radius.
std::string Half(int n) {
    return std::to_string(n / 2) + (n % 2 ? ".5" : "");
}

// A length of the layout as CSS: its pixels times the form's one scale, --s, which the page's script sets so
// that the form fits the screen; 1 at the layout's own size.
std::string Px(const std::string& n) {
    return "calc(var(--s)*" + n + "px)";
}
std::string Px(int n) {
    return Px(std::to_string(n));
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Font(const TFontSpec& font) {
    const TFace& face = FaceOf(font.Family);
    return "font:" + std::string(font.Bold ? "bold " : "") + Px(font.PixelSize) + " \"" + face.Free +
           "\",\"" + face.Family + "\"," + face.Generic + ";color:" + Colour(font.Color) + ";";
}

// The labels whose text changes as the drill goes on; the page's script copies it from the engine.
bool Changes(const TControlSpec& c) {
    return Spoken::IsOnExerciseRow(c) || Spoken::IsAnnounced(c);
}

int StackIndex(const TControlSpec& c) {
    for (std::size_t i = 0; i < Layout::Controls.size(); ++i)
        if (Layout::Controls[i] == &c)
            return static_cast<int>(i);
    return -1;
}

std::string Style(const TControlSpec& c) {
    const TPlace& p = c.Place;
    std::string css = "#" + std::string(c.Name) + "{left:" + Px(p.Left) + ";top:" + Px(p.Top) +
                      ";z-index:" + std::to_string(StackIndex(c)) + ";";
    // A self-sizing label takes its text's width, as it is measured again when created.
    if (!(c.Kind == TKind::Label && c.Label.AutoSize))
        css += "width:" + Px(p.Width) + ";height:" + Px(p.Height) + ";";
    switch (c.Kind) {
    case TKind::Image:
        break;
    case TKind::Shape:
        // A rounded rectangle through its outermost pixels, its corner ellipse a quarter of its shorter side.
        css += "border:" + Px(1) + " solid " + Colour(c.PenColor) +
               ";border-radius:" + Px(Half(std::min(p.Width, p.Height) / 4)) + ";";
        break;
    case TKind::SpeedButton:
        css += Font(c.Font);
        break;
    case TKind::Label:
        css += Font(c.Font);
        if (!c.Label.Transparent)
            css += "background:" + Colour(c.Label.Color) + ";";
        if (c.Label.Alignment == TAlignment::taCenter)
            css += "text-align:center;";
        break;
    }
    return css + "}\n";
}

std::string Element(const TControlSpec& c) {
    const std::string id = "id=\"" + std::string(c.Name) + "\"";
    switch (c.Kind) {
    case TKind::Image:
        return "<img " + id + " src=\"background.jpg\" alt=\"\" aria-hidden=\"true\" draggable=\"false\">\n";
    case TKind::Shape:
        return "<div " + id + " aria-hidden=\"true\"></div>\n";
    case TKind::SpeedButton: {
        const std::string name = Spoken::Name(c, c.Caption);
        if (name == c.Caption)
            return "<button " + id + " type=\"button\">" + Escaped(c.Caption) + "</button>\n";
        // The caption shown says nothing read aloud: readers get the name instead.
        return "<button " + id + " type=\"button\" aria-label=\"" + Escaped(name) +
               "\"><span aria-hidden=\"true\">" + Escaped(c.Caption) + "</span></button>\n";
    }
    case TKind::Label:
        if (!Changes(c))
            return "<div " + id + " class=\"label\">" + Escaped(c.Caption) + "</div>\n";
        // What it shows, hidden from readers, and what they hear for it, hidden from sight.
        return "<div " + id + " class=\"label\" data-control=\"" + std::to_string(StackIndex(c)) +
               "\"><span class=\"shown\" aria-hidden=\"true\"></span><span class=\"spoken\"></span></div>\n";
    }
    return "";
}

// make_page runs under node, whose crypto module gives the SHA-256 of an element's text for the policy.
EM_JS(void, Sha256Base64, (const char* text, int size, char* digest), {
    stringToUTF8(
        require("crypto").createHash("sha256").update(HEAPU8.subarray(text, text + size)).digest("base64"),
        digest, 45);
});

std::string HashSource(const std::string& text) {
    char digest[45];
    Sha256Base64(text.data(), static_cast<int>(text.size()), digest);
    return "'sha256-" + std::string(digest) + "'";
}

// The page's policy: its own files and its own elements, nothing else. The inline scripts and the style are
// allowed by the hash of their exact text; the engine compiles its wasm, which needs 'wasm-unsafe-eval'.
std::string Policy(const std::vector<std::string>& scripts, const std::string& style) {
    std::string policy = "default-src 'none'; script-src";
    for (const std::string& script : scripts)
        policy += " " + HashSource(script);
    return policy + " 'wasm-unsafe-eval'; style-src " + HashSource(style) +
           "; img-src 'self'; font-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; "
           "form-action 'none'";
}

std::string Page(std::vector<std::string> scripts) {
    const int buttonLeft = (Layout::Form.Width - Layout::Sbtn_dal.Place.Width) / 2;
    // Each element's text as it stands in the page, for its hash.
    for (std::string& script : scripts)
        script.insert(0, "\n");
    std::string page = "\n";
    for (const TControlSpec* c : Layout::Controls)
        if (c->Kind == TKind::Label || c->Kind == TKind::SpeedButton) {
            const std::string file = FileOf(c->Font);
            if (page.find("/" + file + ".") != std::string::npos)
                continue;
            page += "@font-face{font-family:\"" + std::string(FaceOf(c->Font.Family).Free) +
                    "\";font-weight:" + (c->Font.Bold ? "bold" : "normal") + ";src:url(\"fonts/" + file +
                    ".woff2\") format(\"woff2\")}\n";
        }
    // The form at the page's top left, out of the page's flow, until the script scales it to fit the screen
    // and centres it; the page itself never scrolls, nor does a phone enlarge its text when turned. A
    // finger's two quick taps are two clicks, not a zoom.
    page +=
        "html{background:" + Colour(clGray) +
        ";overflow:hidden;-webkit-text-size-adjust:100%;text-size-adjust:100%;touch-action:manipulation}\n"
        "body{margin:0}\n";
    page += "#" + std::string(Layout::FormCaption) +
            "{--s:1;position:absolute;left:0;top:0;overflow:hidden;width:" + Px(Layout::Form.Width) +
            ";height:" + Px(Layout::Form.Height) + ";border-radius:" + Px(Half(Layout::CornerEllipse)) +
            ";background:" + Colour(Layout::FormColor) + ";" + Font(Layout::FormFont) +
            "user-select:none;-webkit-user-select:none;-webkit-touch-callout:none;cursor:default}\n"
            "#Form1>*,#exercise>*{position:absolute;box-sizing:border-box;margin:0;padding:0}\n"
            ".label{white-space:pre;line-height:normal}\n"
            ".spoken{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:"
            "nowrap}\n"
            "button{border:" +
            Px(1) + " solid #ADADAD;border-radius:0;background:" + Colour(clBtnFace) +
            "}\nbutton.hot{background:#E5F1FB;border-color:#0078D7}\n"
            "button.pressed,button:focus-visible:active{background:#CCE4F7;border-color:#005499}\n"
            "#exercise{display:contents}\n"
            ".ended>:not(#Image1):not(#Label1):not(#ended){display:none}\n"
            "#ended{display:none;left:0;top:0;width:100%;height:100%}\n.ended>#ended{display:block}\n"
            "#ended p{position:absolute;left:0;width:100%;top:" +
            Px(Layout::Label7.Place.Top - 80) + ";margin:0;text-align:center;" + Font(Layout::Prompt) +
            "}\n#again{position:absolute;left:" + Px(buttonLeft) + ";top:" + Px(Layout::Label7.Place.Top) +
            ";width:" + Px(Layout::Sbtn_dal.Place.Width) + ";height:" + Px(Layout::Sbtn_dal.Place.Height) +
            ";" + Font(Layout::Action) + "}\n";
    for (const TControlSpec* c : Layout::Controls)
        page += Style(*c);
    page = "<!DOCTYPE html>\n<html lang=\"ru\" translate=\"no\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
           Policy(scripts, page) +
           "\">\n"
           "<meta name=\"google\" content=\"notranslate\">\n"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n<title>" +
           std::string(Layout::AccessibleFormName) +
           "</title>\n<link rel=\"icon\" href=\"icon-32.png\">\n<style>" + page;
    page += "</style>\n</head>\n<body>\n<main id=\"" + std::string(Layout::FormCaption) + "\" aria-label=\"" +
            Layout::AccessibleFormName + "\">\n";
    // The decorations, offered to no reader, then the rest in reading order; the exercise row's factors and
    // sign are one live region holding one text, the sentence of their names, so that a reader reads and
    // announces a new exercise as one sentence.
    for (const TControlSpec* c : Layout::Controls)
        if (Spoken::IsDecoration(*c))
            page += Element(*c);
    bool inRow = false;
    for (const TControlSpec* c : Spoken::ReadingOrder) {
        const bool rowPart = Spoken::IsOnExerciseRow(*c) && !Spoken::IsAnnounced(*c);
        if (rowPart && !inRow)
            page += "<div id=\"exercise\" aria-live=\"polite\" aria-atomic=\"true\"><span "
                    "class=\"spoken\"></span>\n";
        if (!rowPart && inRow)
            page += "</div>\n";
        inRow = rowPart;
        std::string element = Element(*c);
        // The row's factors and sign are heard as the one sentence before them, not each by itself.
        if (rowPart)
            element.erase(element.find("<span class=\"spoken\"></span>"),
                          std::strlen("<span class=\"spoken\"></span>"));
        if (Spoken::IsAnnounced(*c))
            element.insert(element.find(' '), " aria-live=\"polite\" aria-atomic=\"true\"");
        page += element;
    }
    if (inRow)
        page += "</div>\n";
    page += "<div id=\"ended\"><p role=\"alert\">" + std::string(EndedText) +
            "</p><button id=\"again\" type=\"button\">" + AgainCaption + "</button></div>\n";
    page += "</main>\n";
    // The scripts inside the page: each file fetched is a turn through the browser before the engine starts.
    for (const std::string& script : scripts)
        page += "<script>" + script + "</script>\n";
    page += "</body>\n</html>\n";
    return page;
}

// Every character set in one font file: the captions in it, the numbers and the verdicts that its labels
// show, and the ending panel's texts.
std::string TextOf(std::string_view file) {
    const auto in = [file](const TFontSpec& font) { return FileOf(font) == file; };
    std::string text;
    for (const TControlSpec* c : Layout::Controls) {
        if (c->Kind == TKind::Image || c->Kind == TKind::Shape || !in(c->Font))
            continue;
        if (!Changes(*c)) {
            text += c->Caption;
        } else if (c == &Layout::L_ver) {
            // The texts the verdict line can show, asked of the engine itself.
            TTrainer trainer;
            trainer.PressDigit('1');
            text += trainer.VerdictText();
            trainer.NewExercise();
            trainer.CheckAnswer();
            text += trainer.VerdictText();
            for (const char key : FormatDecimal(trainer.Exercise().Product))
                key == DecimalComma ? trainer.PressComma() : trainer.PressDigit(key);
            trainer.CheckAnswer();
            text += trainer.VerdictText();
        } else {
            text += std::string("0123456789,E-") + Layout::SignCaption + Layout::EqualsSuffix;
        }
    }
    if (in(Layout::Prompt))
        text += EndedText;
    if (in(Layout::Action))
        text += AgainCaption;
    return text;
}

// The whole of a script, for the page to carry; false when it cannot be read or would end its element early.
bool ReadScript(const char* path, std::string& text) {
    std::FILE* in = std::fopen(path, "rb");
    if (in == nullptr)
        return false;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        text.append(buffer, n);
    const bool read = !std::ferror(in);
    std::fclose(in);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return read && lower.find("</script") == std::string::npos;
}

// The manifest: the page as an app of its own window, in the window's name and colours.
std::string Manifest(const std::vector<std::string>& iconSides) {
    const std::string name = Layout::AccessibleFormName;
    std::string manifest =
        "{\n  \"name\": \"" + name + "\",\n  \"short_name\": \"" + name +
        "\",\n  \"lang\": \"ru\",\n  \"dir\": \"ltr\",\n  \"start_url\": \"index.html\",\n"
        "  \"scope\": \"./\",\n  \"display\": \"standalone\",\n  \"background_color\": \"" +
        Colour(clGray) + "\",\n  \"theme_color\": \"" + Colour(clGray) + "\",\n  \"icons\": [";
    for (const std::string& side : iconSides) {
        manifest += std::string(&side == &iconSides[0] ? "" : ",") + "\n    {\"src\": \"icon-" + side +
                    ".png\", \"sizes\": \"" + side + "x" + side + "\", \"type\": \"image/png\"}";
    }
    return manifest + "\n  ]\n}\n";
}

bool WriteFile(const char* path, const std::string& text) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--text") == 0)
        return WriteFile(argv[3], TextOf(argv[2])) ? 0 : 1;
    if (argc >= 3 && std::strcmp(argv[1], "--manifest") == 0)
        return WriteFile(argv[2], Manifest({argv + 3, argv + argc})) ? 0 : 1;
    if (argc < 2 || argv[1][0] == '-') {
        std::fputs("usage: make_page <index.html> <script>... | make_page --text <font file> <text file> | "
                   "make_page --manifest <file> <icon side>...\n",
                   stderr);
        return 2;
    }
    std::vector<std::string> scripts(static_cast<std::size_t>(argc - 2));
    for (int i = 2; i < argc; ++i)
        if (!ReadScript(argv[i], scripts[static_cast<std::size_t>(i - 2)])) {
            std::fprintf(stderr, "make_page: cannot put %s inside the page\n", argv[i]);
            return 1;
        }
    return WriteFile(argv[1], Page(scripts)) ? 0 : 1;
}
