/*
 * Reads commands as lines of text, carries them out on a Driver and writes the answers as JSON.
 * Serve takes a line, Words cuts it up, and Answer handles the questions and shot and leaves the
 * other commands to Act. Converter shifts points on the way in and out. A bad command throws from
 * wherever it is noticed, and Serve turns that into an error answer and goes on with the next
 * line.
 */
#include "drive/protocol.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>

#include "desktop/drawing/viewport.h"
#include "drive/driver.h"
#include "drive/probe.h"

namespace drive {
namespace {

using engine::Value;

// Bounds every number in a command: coordinates on both sides, key codes and seconds from above.
// It also refuses an infinite wait.
constexpr double MAX_NUMBER = 1e6;

Value Ok() { return Value::Table{{"ok", true}}; }
Value Error(std::string what) { return Value::Table{{"error", std::move(what)}}; }

// A command's line, read from left to right. What does not fit throws.
class Words {
 public:
  // Cuts the line at a carriage return, so that CRLF input reads like LF. Holds only a view, so
  // the line must outlive this object.
  explicit Words(std::string_view line) : rest_(line.substr(0, line.find('\r'))) {}

  std::string Word() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t"), rest_.size()));
    const std::string word(rest_.substr(0, rest_.find_first_of(" \t")));
    if (word.empty()) throw std::invalid_argument("a word is missing");
    // Drops the word and just one separator. After "type" in "type  a", with two spaces, Rest
    // gives " a" with the second space kept.
    rest_.remove_prefix(std::min(word.size() + 1, rest_.size()));
    return word;
  }

  // The type of `min` picks the type that is parsed: Number(0) refuses "1.5", and Number(0.0)
  // takes it.
  template <typename T>
  T Number(T min) {
    const std::string word = Word();
    T number{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // `*end` is the string's closing zero only when the whole word was used, so "12px" fails. The
    // range is written as a negated test so that NaN, which compares false, is refused too.
    if (error != std::errc() || *end || !(number >= min && number <= MAX_NUMBER)) {
      throw std::invalid_argument("not a fitting number: " + word);
    }
    return number;
  }

  // Braces evaluate from left to right, so x is read before y; as arguments in parentheses the
  // order would be open.
  engine::Vec2 Position() { return {Number(-MAX_NUMBER), Number(-MAX_NUMBER)}; }

  // Everything that is left, spaces included.
  std::string Rest() const {
    if (rest_.empty()) throw std::invalid_argument("a text is missing");
    return std::string(rest_);
  }

  // Passes the last argument through, once it is sure to be the last.
  template <typename T>
  T Last(T argument) const {
    // The argument has been read by the time this runs, so what is left is surplus: "press 1 2 3"
    // is refused before the press reaches the driver.
    if (rest_.find_first_not_of(" \t") != rest_.npos) throw std::invalid_argument("too many words");
    return argument;
  }

 private:
  std::string_view rest_;
};

// Turns the points of a session between its own way of writing them and the field's. The screen's width may
// change while it runs.
class Converter {
 public:
  Converter(Driver& driver, Points points) : driver_(driver), points_(points) {}

  engine::Vec2 ToField(engine::Vec2 point) const { return point + Shift(); }
  std::optional<engine::Vec2> FromField(std::optional<engine::Vec2> point) const {
    if (point) *point = *point - Shift();
    return point;
  }

 private:
  // The left edge of the wide screen is at field x -171, so pixel 0 becomes -171 and pixel 171
  // becomes 0. Going back subtracts the same shift. Points already in field units get a zero
  // shift.
  engine::Vec2 Shift() const {
    if (points_ == Points::FIELD) return {};
    const engine::Rect shown = desktop::VisibleField(driver_.GetEngine().Width());
    return {shown.x, shown.y};
  }

  Driver& driver_;
  Points points_;
};

void Act(Driver& driver, const Converter& points, const std::string& command, Words& words) {
  if (command == "move") return driver.Move(points.ToField(words.Last(words.Position())));
  if (command == "press") return driver.Press(points.ToField(words.Last(words.Position())));
  if (command == "release") return driver.Release(points.ToField(words.Last(words.Position())));
  if (command == "key") return driver.Key(words.Last(words.Number(0)));
  if (command == "type") return driver.Type(words.Rest());
  if (command == "wait") return driver.Wait(words.Last(words.Number(0.0)));
  if (command == "start") return driver.StartAsPlayer(words.Last(words.Word()));
  throw std::invalid_argument("unknown command: " + command);
}

// Each question returns its own value. A name that matches none goes on to Act, which throws if it
// does not know it either, so Ok is reached only after a command was carried out.
Value Answer(Driver& driver, const Converter& points, const std::string& command, Words& words) {
  if (command == "point") return DescribePoint(points.FromField(driver.Point(words.Last(words.Word()))));
  if (command == "object") return driver.Object(words.Last(words.Word()));
  if (command == "state") return words.Last(driver.State());
  if (command == "steps") return words.Last(driver.Steps());
  if (command == "tasks") return words.Last(driver.Tasks());
  if (command == "profile") return words.Last(driver.Profile());
  // Rest does not use up the text, so it can be read again for the message, and the file name may
  // contain spaces.
  if (command == "shot") return driver.Shot(words.Rest()) ? Ok() : Error("cannot write " + words.Rest());
  Act(driver, points, command, words);
  return Ok();
}

}  // namespace

bool Serve(Driver& driver, std::istream& commands, std::ostream& answers, Points points) {
  const Converter converter(driver, points);
  // std::endl flushes each answer, so that a program that waits for it before sending its next
  // command is not left hanging.
  const auto reply = [&](const Value& answer) { answers << answer.ToJson() << std::endl; };
  for (std::string line; std::getline(commands, line);) {
    try {
      Words words(line);
      // A blank line throws here and is answered with an error, which keeps one answer to each
      // line.
      const std::string command = words.Word();
      if (command == "quit") {
        const bool saved = driver.Quit();
        reply(saved ? Ok() : Error("the save failed"));
        // Returns at once, so the Quit at the end of the function is not reached a second time.
        return saved;
      }
      reply(Answer(driver, converter, command, words));
    } catch (const std::exception& error) {
      reply(Error(error.what()));
    }
  }
  // The input ended without "quit": the game is closed all the same, but no answer is written.
  return driver.Quit();
}

}  // namespace drive
