#include "desktop/drawing/rasterise_apart.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace desktop {
namespace {

constexpr char RASTERISE_COMMAND[] = "--rasterise";
// Sources of at least this much text go apart: their trees take about 20 times as much, a few megabytes and
// more, against the milliseconds that starting the process costs.
constexpr std::size_t APART_SOURCE_BYTES = 128 << 10;
constexpr int NUMBERS = 13;  // the shape's and the source's size, in the order of ShapeWords

std::string& ApartProgram() {
  static std::string program;
  return program;
}

// Exactly, so that the pixels are those that this process would draw.
std::string Word(double number) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, number).ptr;
  return {text, end};
}

std::vector<std::string> ShapeWords(const engine::PictureSource& source, const RasterShape& shape) {
  const auto& part = shape.part;
  std::vector<std::string> words;
  for (const double number :
       {1.0 * shape.width, 1.0 * shape.height, 1.0 * part.left, 1.0 * part.top, 1.0 * part.right,
        1.0 * part.bottom, shape.corner.x, shape.corner.y, shape.corner_pixels.x, shape.corner_pixels.y,
        shape.upright ? 1.0 : 0.0, source.size.x, source.size.y})
    words.push_back(Word(number));
  return words;
}

// Until all of the bytes have gone through `step`, which moves some of them and says how many. False when it
// fails, or the other end has gone.
template <typename Byte, typename Step>
bool MoveAll(Byte* bytes, std::size_t count, const Step& step) {
  while (count > 0) {
    const ssize_t moved = step(bytes, count);
    if (moved <= 0) return false;
    bytes += moved;
    count -= moved;
  }
  return true;
}

// The child's end of the socket is its input and its output.
std::optional<pid_t> Start(const std::string& program, std::vector<std::string> command, int socket) {
  std::vector<char*> words;
  for (std::string& word : command) words.push_back(word.data());
  words.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  pid_t child = 0;
  const bool started = posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO) == 0 &&
                       posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO) == 0 &&
                       posix_spawn(&child, program.c_str(), &actions, nullptr, words.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? std::optional(child) : std::nullopt;
}

}  // namespace

void RasteriseApart(const std::string& program) { ApartProgram() = program; }

const std::string& ApartRasteriser() { return ApartProgram(); }

bool GoesApart(const engine::PictureSource& source) {
  // Text is set with the game's own typefaces, which this process has chosen.
  return source.png_file.empty() && source.svg.size() >= APART_SOURCE_BYTES &&
         source.svg.find("<text") == std::string::npos;
}

std::optional<Bitmap> RasteriseInChild(const std::string& program, const engine::PictureSource& source,
                                       const RasterShape& shape) {
  int sockets[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return std::nullopt;
  std::vector<std::string> command{program, RASTERISE_COMMAND};
  std::ranges::move(ShapeWords(source, shape), std::back_inserter(command));
  const std::optional<pid_t> child = Start(program, std::move(command), sockets[1]);
  close(sockets[1]);
  const int mine = sockets[0];
  const PixelRect part = shape.Part();
  std::optional<Bitmap> bitmap;
  // It reads the whole source before it draws, so that the source is sent before anything is read back.
  const auto send_some = [&](const char* bytes, std::size_t count) {
    return send(mine, bytes, count, MSG_NOSIGNAL);
  };
  const auto read_some = [&](char* bytes, std::size_t count) { return read(mine, bytes, count); };
  if (child && MoveAll(source.svg.data(), source.svg.size(), send_some) && shutdown(mine, SHUT_WR) == 0) {
    bitmap.emplace(part.Width(), part.Height());
    for (int y = 0; y < part.Height() && bitmap; ++y) {
      if (!MoveAll(reinterpret_cast<char*>(bitmap->Row(y)), sizeof(Pixel) * part.Width(), read_some))
        bitmap.reset();
    }
  }
  close(mine);
  if (!child) return std::nullopt;
  int status = 0;
  if (!bitmap) kill(*child, SIGKILL);
  while (waitpid(*child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return bitmap;
}

std::optional<int> RasteriseAsked(int argc, const char* const* argv) {
  if (argc != 2 + NUMBERS || std::strcmp(argv[1], RASTERISE_COMMAND) != 0) return std::nullopt;
  double numbers[NUMBERS];
  for (int i = 0; i < NUMBERS; ++i) numbers[i] = std::strtod(argv[2 + i], nullptr);
  const auto whole = [](double number) { return static_cast<int>(number); };
  const RasterShape shape{
      .width = whole(numbers[0]),
      .height = whole(numbers[1]),
      .part = {whole(numbers[2]), whole(numbers[3]), whole(numbers[4]), whole(numbers[5])},
      .corner = {numbers[6], numbers[7]},
      .corner_pixels = {numbers[8], numbers[9]},
      .upright = numbers[10] != 0,
  };
  engine::PictureSource source;
  source.size = {numbers[11], numbers[12]};
  char chunk[1 << 16];
  for (ssize_t got; (got = read(STDIN_FILENO, chunk, sizeof chunk)) != 0;) {
    if (got < 0) return 1;
    source.svg.append(chunk, got);
  }
  const std::optional<Bitmap> bitmap = Rasterise(source, shape);
  if (!bitmap) return 1;
  for (int y = 0; y < bitmap->Height(); ++y) {
    const auto write_some = [](const char* bytes, std::size_t count) {
      return write(STDOUT_FILENO, bytes, count);
    };
    if (!MoveAll(reinterpret_cast<const char*>(bitmap->Row(y)), sizeof(Pixel) * bitmap->Width(), write_some))
      return 1;
  }
  return 0;
}

}  // namespace desktop
