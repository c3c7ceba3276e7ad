#include "desktop/audio/played_font.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace desktop {
namespace {

// A soundfont is a RIFF file: its samples, then its presets, instruments and zones in the "pdta" list.
constexpr std::size_t CHUNK_HEAD = 8;
constexpr std::size_t PRESET = 38, BAG = 4, MODULATOR = 10, GENERATOR = 4, INSTRUMENT = 22;
constexpr int KEY_RANGE = 43, VELOCITY_RANGE = 44, INSTRUMENT_OF = 41, SAMPLE_OF = 53;

std::uint16_t U16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t U32(const std::string& bytes, std::size_t at) {
  return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

void PutU16(std::string& bytes, std::size_t at, std::size_t value) {
  bytes[at] = static_cast<char>(value & 0xff);
  bytes[at + 1] = static_cast<char>(value >> 8 & 0xff);
}

void PutU32(std::string& bytes, std::size_t at, std::size_t value) {
  PutU16(bytes, at, value & 0xffff);
  PutU16(bytes, at + 2, value >> 16);
}

void AddBag(std::string& bags, std::size_t generators, std::size_t modulators) {
  bags.append(BAG, '\0');
  PutU16(bags, bags.size() - BAG, generators);
  PutU16(bags, bags.size() - 2, modulators);
}

bool ReadAt(int file, std::size_t at, char* into, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t got = pread(file, into + done, size - done, static_cast<off_t>(at + done));
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// The hydra: each table's records, its last record the end mark that the one before it points past.
struct Hydra {
  std::size_t at = 0;  // of the pdta list in the file
  std::map<std::string, std::string> tables;

  std::size_t Count(const std::string& name, std::size_t record) const {
    return tables.at(name).size() / record;
  }
};

// The soundfont read once for every piece: what stands before the presets, and the presets themselves.
struct Font {
  std::size_t size = 0;
  Hydra hydra;
};

std::optional<Font> ReadFont(const std::string& soundfont) {
  const int file = open(soundfont.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  struct Closer {
    int file;
    ~Closer() { close(file); }
  } closer{file};
  const off_t end = lseek(file, 0, SEEK_END);
  std::string head(12, '\0');
  if (end < 12 || !ReadAt(file, 0, head.data(), head.size())) return std::nullopt;
  if (head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "sfbk") return std::nullopt;
  Font font;
  font.size = static_cast<std::size_t>(end);
  // The lists follow one another unpadded, as soundfonts are read.
  for (std::size_t at = 12; at + 12 <= font.size;) {
    std::string list(12, '\0');
    if (!ReadAt(file, at, list.data(), list.size())) return std::nullopt;
    const std::size_t size = U32(list, 4);
    if (list.substr(0, 4) == "LIST" && list.substr(8, 4) == "pdta") {
      // Only a soundfont whose presets come last: the view puts its own presets in their place.
      if (at + CHUNK_HEAD + size != font.size) return std::nullopt;
      std::string body(size - 4, '\0');
      if (!ReadAt(file, at + 12, body.data(), body.size())) return std::nullopt;
      font.hydra.at = at;
      for (std::size_t in = 0; in + CHUNK_HEAD <= body.size();) {
        const std::size_t table = U32(body, in + 4);
        if (in + CHUNK_HEAD + table > body.size()) return std::nullopt;
        font.hydra.tables[body.substr(in, 4)] = body.substr(in + CHUNK_HEAD, table);
        in += CHUNK_HEAD + table;
      }
      break;
    }
    at += CHUNK_HEAD + size;
  }
  const std::pair<const char*, std::size_t> needed[] = {
      {"phdr", PRESET},    {"pbag", BAG},       {"pgen", GENERATOR}, {"inst", INSTRUMENT}, {"ibag", BAG},
      {"imod", MODULATOR}, {"igen", GENERATOR}, {"pmod", MODULATOR}, {"shdr", 46}};
  for (const auto& [name, record] : needed) {
    const auto table = font.hydra.tables.find(name);
    if (table == font.hydra.tables.end() || table->second.size() % record != 0 ||
        table->second.size() < record)
      return std::nullopt;
  }
  return font;
}

// A zone's keys and velocities: a range counts only where the synthesiser takes it, first in the zone, the
// velocities first or after the keys; elsewhere it is read as the whole range, which keeps more and never
// less.
struct Zone {
  int keys_from = 0, keys_to = 127, velocities_from = 0, velocities_to = 127;
  std::optional<int> target;  // the instrument or sample that the zone plays

  bool Plays(const std::pair<int, int>& note) const {
    return keys_from <= note.first && note.first <= keys_to && velocities_from <= note.second &&
           note.second <= velocities_to;
  }
};

Zone ZoneOf(const std::string& generators, std::size_t from, std::size_t to, int target) {
  Zone zone;
  for (std::size_t g = from; g < to; ++g) {
    const std::size_t at = g * GENERATOR;
    const int kind = U16(generators, at);
    const int low = static_cast<unsigned char>(generators[at + 2]),
              high = static_cast<unsigned char>(generators[at + 3]);
    if (kind == KEY_RANGE && g == from) zone.keys_from = low, zone.keys_to = high;
    if (kind == VELOCITY_RANGE &&
        (g == from || (g == from + 1 && U16(generators, from * GENERATOR) == KEY_RANGE)))
      zone.velocities_from = low, zone.velocities_to = high;
    if (kind == target) {
      zone.target = U16(generators, at + 2);
      break;
    }
  }
  return zone;
}

// The hydra with each instrument's unheard zones left out; presets and samples stay as they are.
struct Kept {
  std::string pdta;
  std::size_t kept = 0, zones = 0;
};

Kept KeepHeard(const Hydra& hydra, const PlayedNotes& notes) {
  const std::string& phdr = hydra.tables.at("phdr");
  const std::string& pbag = hydra.tables.at("pbag");
  const std::string& pgen = hydra.tables.at("pgen");
  const std::string& inst = hydra.tables.at("inst");
  const std::string& ibag = hydra.tables.at("ibag");
  const std::string& imod = hydra.tables.at("imod");
  const std::string& igen = hydra.tables.at("igen");
  const std::size_t instruments = hydra.Count("inst", INSTRUMENT) - 1;

  // The notes that reach each instrument: those of every preset of the program that holds it. A program with
  // no preset of its own is played by another, so its notes reach every instrument.
  std::vector<std::set<std::pair<int, int>>> reaching(instruments);
  const std::size_t presets = hydra.Count("phdr", PRESET) - 1;
  for (const auto& [program, played] : notes) {
    bool found = false;
    for (std::size_t p = 0; p < presets; ++p) {
      if (U16(phdr, p * PRESET + 20) != program || U16(phdr, p * PRESET + 22) != 0) continue;
      found = true;
      const std::size_t bags_to = U16(phdr, (p + 1) * PRESET + 24);
      for (std::size_t b = U16(phdr, p * PRESET + 24); b < bags_to && b + 1 < hydra.Count("pbag", BAG); ++b) {
        const Zone zone = ZoneOf(pgen, U16(pbag, b * BAG), U16(pbag, (b + 1) * BAG), INSTRUMENT_OF);
        if (zone.target && *zone.target < static_cast<int>(instruments))
          reaching[*zone.target].insert(played.begin(), played.end());
      }
    }
    if (!found) {
      for (auto& each : reaching) each.insert(played.begin(), played.end());
    }
  }

  Kept out;
  std::string new_inst = inst, new_ibag, new_imod, new_igen;
  std::size_t gens = 0, mods = 0;
  const auto keep = [&](std::size_t b) {
    AddBag(new_ibag, gens, mods);
    const std::size_t gens_from = U16(ibag, b * BAG), gens_to = U16(ibag, (b + 1) * BAG);
    const std::size_t mods_from = U16(ibag, b * BAG + 2), mods_to = U16(ibag, (b + 1) * BAG + 2);
    new_igen.append(igen, gens_from * GENERATOR, (gens_to - gens_from) * GENERATOR);
    new_imod.append(imod, mods_from * MODULATOR, (mods_to - mods_from) * MODULATOR);
    gens += gens_to - gens_from, mods += mods_to - mods_from;
    ++out.kept;
  };
  for (std::size_t i = 0; i < instruments; ++i) {
    PutU16(new_inst, i * INSTRUMENT + 20, new_ibag.size() / BAG);
    const std::size_t bags_from = U16(inst, i * INSTRUMENT + 20),
                      bags_to = U16(inst, (i + 1) * INSTRUMENT + 20);
    std::vector<bool> heard(bags_to - bags_from, false);
    for (std::size_t b = bags_from; b < bags_to; ++b) {
      const Zone zone = ZoneOf(igen, U16(ibag, b * BAG), U16(ibag, (b + 1) * BAG), SAMPLE_OF);
      // A zone without a sample is the instrument's global zone, or one that is never played: kept as it is.
      heard[b - bags_from] =
          !zone.target || std::ranges::any_of(reaching[i], [&](const auto& n) { return zone.Plays(n); });
    }
    // The first zone stays when leaving it out would make a zone without a sample the global zone.
    const auto first_kept = std::ranges::find(heard, true);
    if (!heard.empty() && !heard[0] && first_kept != heard.end()) {
      const std::size_t b = bags_from + static_cast<std::size_t>(first_kept - heard.begin());
      if (!ZoneOf(igen, U16(ibag, b * BAG), U16(ibag, (b + 1) * BAG), SAMPLE_OF).target) heard[0] = true;
    }
    for (std::size_t b = bags_from; b < bags_to; ++b) {
      if (heard[b - bags_from]) keep(b);
    }
    out.zones += bags_to - bags_from;
  }
  PutU16(new_inst, instruments * INSTRUMENT + 20, new_ibag.size() / BAG);
  // The end marks.
  AddBag(new_ibag, gens, mods);
  new_igen.append(igen, igen.size() - GENERATOR, GENERATOR);
  new_imod.append(imod, imod.size() - MODULATOR, MODULATOR);

  const std::pair<const char*, const std::string*> order[] = {
      {"phdr", &phdr},     {"pbag", &pbag},     {"pmod", &hydra.tables.at("pmod")},
      {"pgen", &pgen},     {"inst", &new_inst}, {"ibag", &new_ibag},
      {"imod", &new_imod}, {"igen", &new_igen}, {"shdr", &hydra.tables.at("shdr")}};
  out.pdta = "LIST....pdta";
  for (const auto& [name, table] : order) {
    out.pdta += name;
    out.pdta.append(4, '\0');
    PutU32(out.pdta, out.pdta.size() - 4, table->size());
    out.pdta += *table;
  }
  PutU32(out.pdta, 4, out.pdta.size() - CHUNK_HEAD);
  return out;
}

}  // namespace

// The file as the synthesiser reads it: the soundfont's own bytes up to its presets, then the view's.
struct PlayedFontView {
  std::string soundfont;
  std::size_t before = 0;  // bytes of the soundfont's own
  std::string riff_head;   // its first eight bytes, with the size of the whole view
  std::string pdta;

  std::size_t Size() const { return before + pdta.size(); }
};

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, std::shared_ptr<const PlayedFontView>>& Views() {
  static std::map<std::string, std::shared_ptr<const PlayedFontView>> views;
  return views;
}

std::map<std::string, std::shared_ptr<const Font>>& Fonts() {
  static std::map<std::string, std::shared_ptr<const Font>> fonts;
  return fonts;
}

struct Reader {
  std::shared_ptr<const PlayedFontView> view;
  int file = -1;
  std::size_t at = 0;
};

void* OpenView(const char* name) {
  std::shared_ptr<const PlayedFontView> view;
  {
    const std::lock_guard guard(Lock());
    const auto found = Views().find(name);
    if (found == Views().end()) return nullptr;
    view = found->second;
  }
  const int file = open(view->soundfont.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return nullptr;
  return new Reader{std::move(view), file};
}

int ReadView(void* into, fluid_long_long_t count, void* handle) {
  auto& reader = *static_cast<Reader*>(handle);
  const PlayedFontView& view = *reader.view;
  const auto size = static_cast<std::size_t>(count);
  if (count < 0 || reader.at + size > view.Size()) return FLUID_FAILED;
  char* bytes = static_cast<char*>(into);
  const std::size_t own = reader.at < view.before ? std::min(size, view.before - reader.at) : 0;
  if (own > 0 && !ReadAt(reader.file, reader.at, bytes, own)) return FLUID_FAILED;
  for (std::size_t i = reader.at; i < std::min(reader.at + own, view.riff_head.size()); ++i)
    bytes[i - reader.at] = view.riff_head[i];
  if (own < size) std::memcpy(bytes + own, view.pdta.data() + (reader.at + own - view.before), size - own);
  reader.at += size;
  return FLUID_OK;
}

int SeekView(void* handle, fluid_long_long_t offset, int origin) {
  auto& reader = *static_cast<Reader*>(handle);
  const auto from = static_cast<fluid_long_long_t>(origin == SEEK_CUR   ? reader.at
                                                   : origin == SEEK_END ? reader.view->Size()
                                                                        : 0);
  if (from + offset < 0 || from + offset > static_cast<fluid_long_long_t>(reader.view->Size()))
    return FLUID_FAILED;
  reader.at = static_cast<std::size_t>(from + offset);
  return FLUID_OK;
}

fluid_long_long_t TellView(void* handle) {
  return static_cast<fluid_long_long_t>(static_cast<Reader*>(handle)->at);
}

int CloseView(void* handle) {
  auto* reader = static_cast<Reader*>(handle);
  close(reader->file);
  delete reader;
  return FLUID_OK;
}

}  // namespace

std::optional<PlayedFont> PlayedFont::Of(const std::string& soundfont, const PlayedNotes& notes) {
  std::shared_ptr<const Font> font;
  {
    const std::lock_guard guard(Lock());
    font = Fonts()[soundfont];
  }
  if (!font) {
    std::optional<Font> read = ReadFont(soundfont);
    if (!read) return std::nullopt;
    font = std::make_shared<const Font>(std::move(*read));
    const std::lock_guard guard(Lock());
    Fonts()[soundfont] = font;
  }
  Kept kept = KeepHeard(font->hydra, notes);
  auto view = std::make_shared<PlayedFontView>();
  view->soundfont = soundfont;
  view->before = font->hydra.at;
  view->riff_head = "RIFF....";
  PutU32(view->riff_head, 4, view->before + kept.pdta.size() - CHUNK_HEAD);
  view->pdta = std::move(kept.pdta);
  static std::atomic<unsigned> made = 0;
  // The name is also what the synthesiser's sample cache knows the samples by: one of its own for each view.
  std::string name = soundfont + "#heard-" + std::to_string(getpid()) + "-" + std::to_string(made++);
  const std::lock_guard guard(Lock());
  Views()[name] = std::move(view);
  return PlayedFont(std::move(name), kept.kept, kept.zones);
}

PlayedFont::PlayedFont(PlayedFont&& other) noexcept
    : name_(std::exchange(other.name_, {})), kept_(other.kept_), zones_(other.zones_) {}

PlayedFont& PlayedFont::operator=(PlayedFont&& other) noexcept {
  std::swap(name_, other.name_);
  std::swap(kept_, other.kept_);
  std::swap(zones_, other.zones_);
  return *this;
}

PlayedFont::~PlayedFont() {
  if (name_.empty()) return;
  const std::lock_guard guard(Lock());
  Views().erase(name_);
}

int PlayedFont::LoadInto(fluid_synth_t* synth) const {
  fluid_sfloader_t* loader = new_fluid_defsfloader(fluid_synth_get_settings(synth));
  if (!loader) return FLUID_FAILED;
  fluid_sfloader_set_callbacks(loader, OpenView, ReadView, SeekView, TellView, CloseView);
  fluid_synth_add_sfloader(synth, loader);  // the synthesiser's now, tried before the loaders it has
  return fluid_synth_sfload(synth, name_.c_str(), 0);
}

}  // namespace desktop
