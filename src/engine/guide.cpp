/*
 * Turns the guide's XML into a Guide by walking down from the root to the chapters, their pages,
 * and the paragraphs and image paths in them. A wrong tag where a certain one is expected ends the
 * reading with a ContentError, which ReadGuide catches and logs, so its caller gets a whole guide
 * or nothing.
 */
#include "engine/guide.h"

#include "engine/assets.h"
#include "engine/content/attributes.h"
#include "engine/content/words.h"
#include "engine/format.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr char ENGLISH_FILE[] = "assets/guide/en.xml";
constexpr char IMAGE_FOLDER[] = "assets/guide/screens";

void Expect(const Element& element, std::string_view tag) {
  if (element.tag != tag) element.Fail(Format("expected <{}>", tag));
}

// The document's own line breaks and indents are not part of its texts.
std::string TextOf(const Element& element) {
  // The words of all runs are joined by single spaces, so a run "a" followed by a line break, an
  // indent and "b" gives "a b".
  std::string text;
  for (const Element& run : element.children) {
    for (const std::string_view word : Split(run.text)) text.append(text.empty() ? "" : " ").append(word);
  }
  return text;
}

std::string ImagePath(const Element& image) {
  std::string path = ResolvePath(IMAGE_FOLDER, Attributes(image).Required("src"));
  // Only a dot after the last slash starts an extension; one in a folder's name stays.
  if (const auto dot = path.find_last_of("./"); path[dot] == '.') path.erase(dot);
  return path;
}

Guide::Page ReadPage(const Element& element) {
  Expect(element, "page");
  Guide::Page page;
  for (const Element& child : element.children) {
    if (child.tag == "image") {
      page.images.push_back(ImagePath(child));
    } else {
      Expect(child, "p");
      page.paragraphs.push_back(TextOf(child));
    }
  }
  return page;
}

Guide::Chapter ReadChapter(const Element& element) {
  Expect(element, "chapter");
  Guide::Chapter chapter{.header = Attributes(element).Required("header")};
  for (const Element& page : element.children) chapter.pages.push_back(ReadPage(page));
  return chapter;
}

Guide ReadDocument(const Element& root) {
  Expect(root, "guide");
  Guide guide;
  for (const Element& child : root.children) {
    if (child.tag == "contents") {
      guide.toc_header = child.Get("header");
      for (const Element& line : child.children) guide.toc_chapters.push_back(TextOf(line));
    } else {
      guide.chapters.push_back(ReadChapter(child));
    }
  }
  // Without lines of its own the table of contents takes the chapters' headers.
  if (guide.toc_chapters.empty()) {
    for (const Guide::Chapter& chapter : guide.chapters) guide.toc_chapters.push_back(chapter.header);
  }
  return guide;
}

}  // namespace

std::optional<Guide> ReadGuide(const Assets& assets, Log& log, std::string_view language) {
  std::string file = Format("assets/guide/{}.xml", language);
  // English stands in only for a file that is not found; a malformed translation gives no guide at
  // all.
  if (!assets.Locate(file)) file = ENGLISH_FILE;
  try {
    if (const auto xml = assets.Read(file)) return ReadDocument(ParseXml(*xml, file));
    log.Miss("guide", file);
  } catch (const ContentError& error) {
    log.Miss("error", error.what());
  }
  return std::nullopt;
}

}  // namespace engine
