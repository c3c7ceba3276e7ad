/*
 * Builds a layout's XML into objects of the scene, and lists the pictures that should be at hand.
 * Load expands the file and Build walks its elements, creating each object before its children,
 * while the sequences of anims wait in finishing_steps until the whole file is built. Handlers are
 * read with the operations that Define has stored. Load also records the top-level objects and the
 * texts of presses for ListPicturesInUse, and ForgetLevel drops these records.
 */
#include "engine/layouts.h"

#include <set>
#include <unordered_map>

#include "engine/assets.h"
#include "engine/content/arithmetic.h"
#include "engine/content/attributes.h"
#include "engine/content/expander.h"
#include "engine/content/film.h"
#include "engine/content/handler_reader.h"
#include "engine/content/object_reader.h"
#include "engine/content/sequence_reader.h"
#include "engine/content/words.h"
#include "engine/format.h"
#include "engine/frame_costs.h"
#include "engine/log.h"
#include "engine/pictures.h"
#include "engine/scene.h"

namespace engine {
namespace {

constexpr char IDLE_SEQUENCE[] = "idle";

constexpr std::pair<std::string_view, Event> HANDLER_ATTRIBUTES[] = {
    {"press", Event::PRESS},   {"release", Event::RELEASE},       {"enter", Event::ENTER},
    {"leave", Event::LEAVE},   {"drag_start", Event::DRAG_START}, {"drag_move", Event::DRAG_MOVE},
    {"drop", Event::DROP},     {"drag_enter", Event::DRAG_ENTER}, {"drag_leave", Event::DRAG_LEAVE},
    {"submit", Event::SUBMIT}, {"change", Event::CHANGE}};

}  // namespace

// An argument that is absent, or is neither a number nor a text, gives an empty string.
std::string OperationCall::Text(std::size_t index) const {
  if (index >= arguments.size()) return "";
  if (const auto number = arguments[index].Number()) return NumberText(*number);
  return arguments[index].Text().value_or("");
}

double OperationCall::Number(std::size_t index, double fallback) const {
  if (index >= arguments.size()) return fallback;
  // A flag counts as 1 or 0. A text that does not parse as a number gives the fallback, as a
  // missing argument does.
  if (const auto flag = arguments[index].Bool()) return *flag;
  if (const auto text = arguments[index].Text()) return ParseNumber(*text).value_or(fallback);
  return arguments[index].Number().value_or(fallback);
}

struct Layouts::State {
  State(Scene& scene, Assets& assets, Pictures& pictures, Log& log)
      : scene(scene),
        pictures(pictures),
        log(log),
        expander(assets),
        sequences(expander, pictures.GetPalette()) {}

  std::string Build(const Element& element, const std::string& parent) {
    const auto kind = KindOfTag(element.tag);
    if (!kind) element.Fail(element.tag.empty() ? "stray text" : Format("unknown element <{}>", element.tag));
    Attributes attributes(element);
    const Object object = Create(element, attributes, *kind, parent);
    if (kind == Kind::ANIM) {
      BuildAnim(element, attributes, object);
    } else if (kind == Kind::VIDEO) {
      BuildVideo(element, attributes, object);
    } else {
      BuildChildren(element, object.Name());
    }
    // Must come after the branches above, since anims and videos read further attributes of their
    // own.
    attributes.RejectUnread();
    return object.Name();
  }

  void BuildChildren(const Element& element, const std::string& parent) {
    for (const Element& child : element.children) Build(child, parent);
  }

  Object Create(const Element& element, Attributes& attributes, Kind kind, const std::string& parent) {
    const auto name = attributes.Text("name");
    if (name && !names.insert(*name).second) attributes.Reject("name", "is already taken in this layout");
    // The counter runs on through all layouts and levels, so no two unnamed objects get the same
    // number.
    const Object object = scene.Create(kind, name ? *name : Format("scenery#{}", ++scenery_count), parent);

    // The attributes are read over the new object's present values, so what the element leaves out
    // stays as it was created.
    Properties properties = object.Snapshot().value_or(Properties());
    ReadProperties(attributes, kind, name ? Format("{}/{}", *element.folder, *name) : "", pictures,
                   properties);
    object.Restore(properties);  // which tells a wrong picture or effect at once

    for (const auto& [attribute, event] : HANDLER_ATTRIBUTES) {
      const auto text = attributes.Text(attribute);
      if (!text) continue;
      object.On(event, ReadHandler(*text, operations, element));
      // Only presses keep their text: ListPicturesInUse reads the calls in it to foresee what a
      // click would show.
      if (event == Event::PRESS) presses[object.Name()] = *text;
    }
    return object;
  }

  // A wrong path is a miss at the load, whether or not the sequence is ever played.
  void ExpectPicture(const std::string& res) {
    if (!res.empty() && !pictures.Has(res)) log.Miss("picture", res);
  }

  void BuildAnim(const Element& element, Attributes& attributes, const Object& anim) {
    const int frame = attributes.Count("frame").value_or(0);
    const auto playing = attributes.Flag("playing");
    std::vector<Sequence> own;
    // Whatever has not been read by now is tried as a short sequence, with the attribute's name as
    // the motion.
    for (const auto& [name, value] : attributes.Unread()) {
      auto sequence = sequences.ReadShort(name, value);
      if (!sequence) attributes.Reject(name, "is neither an attribute nor a known motion with its length");
      // Reading it by name marks it as read, or RejectUnread in Build would refuse it.
      attributes.Text(name);
      // A short idle sequence loops, which also makes it start by itself in the finishing step.
      sequence->loop = name == IDLE_SEQUENCE;
      own.push_back(std::move(*sequence));
    }
    for (const Element& child : element.children) {
      if (child.tag == "sequence") {
        own.push_back(sequences.Read(child));
      } else {
        Build(child, anim.Name());
      }
    }
    for (const Sequence& sequence : own) {
      for (const std::string& picture : sequence.pictures) ExpectPicture(picture);
    }
    // Queued after the children are built, so their steps run before this one. The lambda owns
    // what it needs, as the attributes are gone by the time it runs.
    finishing_steps.push_back([anim, frame, playing, own = std::move(own)] {
      for (const Sequence& sequence : own) anim.AddSequence(sequence);
      const auto idles = [](const Sequence& sequence) {
        return sequence.loop && sequence.name == IDLE_SEQUENCE;
      };
      if (std::ranges::any_of(own, idles)) anim.Play(IDLE_SEQUENCE);
      // Comes after Play, so that the frame is set with the idle sequence already chosen.
      // `playing` is applied last and has the final word; without the attribute nothing is
      // changed.
      anim.SetFrame(frame);
      if (playing) anim.SetPlaying(*playing);
    });
  }

  void BuildVideo(const Element& element, Attributes& attributes, const Object& video) {
    Film film;
    for (const Element& child : element.children) {
      if (child.tag == "still") {
        BuildStill(child, video, film);
      } else if (child.tag == "subtitle") {
        film.AddSubtitle(child);
      } else {
        Build(child, video.Name());
      }
    }
    // The sequence is made from the stills and subtitles gathered in the loop, so it can be
    // finished only here. Finish uses the film up.
    video.AddSequence(std::move(film).Finish(attributes.Number("length"))).SetFrame(0);
  }

  void BuildStill(const Element& element, const Object& video, Film& film) {
    Attributes attributes(element);
    const Object still = Create(element, attributes, Kind::SPRITE, video.Name());
    // A still with a picture but no size takes the video's size. This is decided before SetSize,
    // which would hide that the size was missing, and Film is told of it.
    const bool fills_video = !still->size && element.Find("picture");
    if (fills_video) still.SetSize(video->size);
    film.AddStill(still.Name(), attributes, fills_video);
    attributes.RejectUnread();
    BuildChildren(element, still.Name());
  }

  Scene& scene;
  Pictures& pictures;
  Log& log;
  Expander expander;
  // Stays below the expander, which it is constructed with: members are made in the order of their
  // declaration.
  SequenceReader sequences;
  Operations operations;
  int scenery_count = 0;
  std::vector<std::vector<std::string>> loaded;  // the top-level objects of each layout
  std::set<std::string> all_tops;
  std::multiset<std::string> expected;                    // once for each time it was
  std::unordered_map<std::string, std::string> presses;   // the text of each object's press
  std::unordered_map<std::string, Foresight> foresights;  // by operation

  // Of the layout being loaded. Sequences are added last, since they may move objects further down the file.
  std::set<std::string> names;
  std::vector<Callback> finishing_steps;
};

Layouts::Layouts(Scene& scene, Assets& assets, Pictures& pictures, Log& log)
    : state_(std::make_unique<State>(scene, assets, pictures, log)) {}
Layouts::~Layouts() = default;

void Layouts::Define(std::string name, Operation operation) {
  state_->operations.defined[std::move(name)] = std::move(operation);
}

bool Layouts::Load(const std::string& module, const LayoutVariables& variables) {
  const Costing costing(Cost::LAYOUT);
  // Each layout is loaded once a level, but for its includes and the shared templates: its parse is not kept.
  const auto layout = state_->expander.ExpandOnce(module + ".xml", variables);
  if (!layout) {
    state_->log.Miss("layout", module);
    return false;
  }
  if (layout->tag != "layout") layout->Fail("expected <layout>");
  // A load that threw halfway may have left names and steps behind.
  state_->names.clear();
  state_->finishing_steps.clear();
  std::vector<std::string> tops;
  for (const Element& top : layout->children) tops.push_back(state_->Build(top, ""));
  state_->all_tops.insert(tops.begin(), tops.end());
  state_->loaded.push_back(std::move(tops));
  // The steps are moved out before the first one runs, so none stays queued if one throws.
  for (const Callback& step : std::exchange(state_->finishing_steps, {})) step();
  return true;
}

void Layouts::Foresee(std::string operation, Foresight foresight) {
  state_->foresights[std::move(operation)] = std::move(foresight);
}

void Layouts::ListPicturesInUse(DrawList& list, const std::string& hovered) const {
  const auto shows = [this](const std::string& name) { return state_->scene.Shows(name); };
  for (const auto& tops : state_->loaded) {
    // One shown top is enough: the hidden tops of the same layout are then listed too.
    if (std::ranges::none_of(tops, shows)) continue;
    // What is parked under a hub belongs to its own layout, not to the hub's.
    for (const std::string& top : tops) state_->scene.ListPictures(top, state_->all_tops, list);
  }
  const auto& expected = state_->expected;
  // The upper bound skips equal entries, so a name expected three times is still looked at once.
  for (auto top = expected.begin(); top != expected.end(); top = expected.upper_bound(*top)) {
    if (!state_->scene.Shows(*top)) state_->scene.ListPictures(*top, state_->all_tops, list);
  }
  const auto press = state_->presses.find(hovered);
  if (press == state_->presses.end()) return;
  for (const NamedCall& call : ReadCalls(press->second, hovered)) {
    const auto foresight = state_->foresights.find(call.operation);
    // An operation without a foresight gives an empty name and is skipped, as is a top that is
    // shown or was already dealt with as expected.
    const std::string top = foresight == state_->foresights.end() ? "" : foresight->second(call.call);
    if (!top.empty() && !expected.contains(top) && !state_->scene.Shows(top))
      state_->scene.ListPictures(top, state_->all_tops, list);
  }
}

void Layouts::Expect(const std::string& top) { state_->expected.insert(top); }

void Layouts::Withdraw(const std::string& top) {
  // Erasing by iterator takes out one entry. Erasing by value would take out all equal ones, and
  // with them the other Expects of the same object.
  if (const auto one = state_->expected.find(top); one != state_->expected.end()) state_->expected.erase(one);
}

std::optional<Handler> Layouts::ReadScript(std::string_view text) const {
  // A copy of the table that refuses unknown operations, whatever AcceptUnknownOperations has set
  // for layouts. A script that names one is therefore answered with nullopt.
  Operations known = {.defined = state_->operations.defined, .accept_unknown = false};
  const Element where{.tag = "script"};
  try {
    return ReadHandler(text, known, where);
  } catch (const ContentError&) {
    return std::nullopt;
  }
}

void Layouts::AcceptUnknownOperations() { state_->operations.accept_unknown = true; }

void Layouts::ForgetLevel() {
  // This also takes back AcceptUnknownOperations. The scene's objects are not touched here, and
  // the counter for unnamed ones is left running.
  state_->operations = {};
  state_->loaded.clear();
  state_->all_tops.clear();
  state_->expected.clear();
  state_->presses.clear();
  state_->foresights.clear();
  // So that what is kept does not grow with the levels played.
  state_->expander.Forget();
}

}  // namespace engine
