// corvessa-preview: draws a layout, pictures or icons into a PNG, without starting the game.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "desktop/drawing/typesetter.h"
#include "desktop/locations.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "preview/contact_sheet.h"
#include "preview/layout_view.h"

namespace {

enum class Subject { LAYOUT, PICTURES, ICONS };

// The initial values stand for options left out on the command line. Subject is set by the
// callback of the chosen subcommand.
struct Request {
  Subject subject = Subject::LAYOUT;
  // The current folder is used if it holds the palette, and the desktop's game root otherwise;
  // --root replaces either.
  std::string root = std::filesystem::exists("assets/palette.xml") ? "." : desktop::GameRoot();
  preview::LayoutView layout;
  std::vector<std::string> words;  // what to draw, and last the file to write
  std::string paint = "gold";
};

// The options keep references to the fields of request, so it must stay alive and in place until
// parsing is done.
void DescribeLayoutCommand(CLI::App& command, Request& request) {
  preview::LayoutView& view = request.layout;
  // Each flag takes one argument and splits it at the commas. Without allow_extra_args(false) a
  // list option would also swallow the words that follow it.
  const auto add_list = [&](const char* name, std::vector<std::string>& list, const char* help) {
    return command.add_option(name, list, help)->delimiter(',')->allow_extra_args(false);
  };
  // The words arrive here with their commas; Draw splits the first two.
  command.add_option("words", request.words, "MODULE[,MODULE...] OBJECT[@X:Y][,OBJECT...] OUT.png")
      ->expected(3)
      ->required();
  add_list("--var", view.variables, "A layout variable, NAME=VALUE");
  add_list("--show", view.shown, "Objects to make visible and opaque");
  add_list("--hide", view.hidden, "Objects to hide");
  add_list("--play", view.played, "Sequences to start, OBJECT[:SEQUENCE]");
  command.add_option("--time", view.time, "Seconds to let pass")->check(CLI::Range(0.0, 600.0));
  command.add_option("--zoom", view.zoom, "Pixels to a field unit")->check(CLI::Range(0.1, 4.0));
  command.add_flag("--areas", view.areas, "Outline the input areas");
}

void DescribeCommands(CLI::App& app, Request& request) {
  // Exactly one subcommand is needed. Fallthrough lets --root come after the subcommand as well,
  // and is set first because subcommands inherit it when they are created.
  app.require_subcommand(1)->fallthrough();
  app.add_option("--root", request.root, "The folder that holds assets/");
  const auto add_command = [&](const char* name, const char* help, Subject subject) {
    // The callback runs during parsing, after this lambda has returned, so subject is captured by
    // value.
    return app.add_subcommand(name, help)->callback([&request, subject] { request.subject = subject; });
  };
  DescribeLayoutCommand(*add_command("layout", "Objects of a layout", Subject::LAYOUT), request);
  // At least one resource and the output file, with no upper limit. All subcommands fill the same
  // words, but just one of them runs.
  add_command("picture", "A contact sheet of pictures", Subject::PICTURES)
      ->add_option("words", request.words, "RESOURCE... OUT.png")
      ->expected(2, -1)
      ->required();
  CLI::App* icons = add_command("icons", "A contact sheet of icons", Subject::ICONS);
  icons->add_option("words", request.words, "NAME-OR-GLOB... OUT.png")->expected(2, -1)->required();
  icons->add_option("--paint", request.paint, "The palette's paint for them");
}

// Takes its own copy of the request, because it removes the last word while main still holds a
// reference to that string in the original.
desktop::Bitmap Draw(engine::Engine& engine, Request request) {
  request.words.pop_back();
  if (request.subject == Subject::LAYOUT) {
    // For "hall,attic door@100:50,lamp out.png" the modules are "hall" and "attic", and the
    // objects "door@100:50" and "lamp".
    request.layout.modules = CLI::detail::split(request.words[0], ',');
    request.layout.objects = CLI::detail::split(request.words[1], ',');
    return preview::DrawLayout(engine, request.layout);
  }
  if (request.subject == Subject::ICONS) {
    return preview::ContactSheet(preview::IconEntries(request.words, request.paint, request.root, engine.log),
                                 engine.log);
  }
  std::vector<preview::SheetEntry> entries;
  for (const std::filesystem::path res : request.words) {
    // The extension is dropped: "assets/ui/door.png" is looked up as "assets/ui/door" and labelled
    // "door".
    entries.push_back({res.stem(), engine.pictures.Source(res.parent_path() / res.stem())});
  }
  return preview::ContactSheet(entries, engine.log);
}

}  // namespace

int main(int argc, char** argv) try {
  CLI::App app("Draws Corvessa's content into a PNG, and prints what is missing.", "corvessa-preview");
  Request request;
  DescribeCommands(app, request);
  // On a bad command line or --help this macro prints the message and returns from main.
  CLI11_PARSE(app, argc, argv);
  // There is a last word, since each subcommand requires its words. The name is checked before the
  // engine is built.
  const std::string& file = request.words.back();
  if (!file.ends_with(".png")) throw std::runtime_error("the last argument is the PNG file to write");

  // The folder and the typesetter are declared before the engine, which is given the path of one
  // and the address of the other, so they are destroyed after it.
  const desktop::TemporaryDir data_dir;
  desktop::Typesetter typesetter;
  engine::Engine engine({.asset_root = request.root,
                         .icon_file = desktop::IconFile(request.root),
                         .data_dir = data_dir.Path(),
                         .log_sink = [](std::string_view line) { std::cerr << line << '\n'; },
                         .text_measurer = &typesetter});
  if (!Draw(engine, request).WritePng(file)) throw std::runtime_error("cannot write " + file);
  return 0;
} catch (const std::exception& error) {
  // Failures anywhere above end here with exit code 1, among them a place that is not a number.
  // Misses are just logged and leave the code at 0.
  std::cerr << "corvessa-preview: " << error.what() << '\n';
  return 1;
}
