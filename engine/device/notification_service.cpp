/*
 * Works on one process-wide State that Service() reads from a JSON file on first use and again
 * whenever the data folder changes. Schedule and Update sort the pending list by fire time, and
 * Step, run each frame, relies on that order to take due entries from the front and pass them to
 * the banner. A change to the pending list or the channels rewrites the state file, while the
 * journal is only appended to. Shown notifications, the permission and the counters live in memory
 * alone. The permission calls, the counters and Reset go through TheState(), so they never trigger
 * a load.
 */
#include "engine/device/notification_service.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/local_time.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/device_dispatch.h"
#include "engine/device/device_overlay.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

using nlohmann::ordered_json;

struct State {
  std::filesystem::path folder;  // the data folder the state was read from
  bool loaded = false;
  int nextId = 1;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> pending;
  // Fired while the permission was granted; not saved, so it starts empty after a restart.
  std::vector<ScheduledNotification> shown;
  bool permission = true;
  // What the next permission request will turn `permission` into; changing it has no effect until
  // a request is answered.
  bool answer = true;
  int requests = 0;
  int registrations = 0;
  DeviceOverlay banner;
  // Zero means that no hide timer is running.
  DeviceDispatch::Ticket bannerTimer = 0;
};

State& TheState() {
  static State state;
  return state;
}

// Drops any fraction of a millisecond, so a fire time read back from the file can be slightly
// earlier than the one scheduled: 1500.7 ms is kept as 1500.
int64_t ToMillis(WallTime t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

WallTime FromMillis(int64_t ms) {
  return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::milliseconds(ms)));
}

// Serves both the state file and the journal. The formatted "fireTime" is for people reading the
// files; Load takes the time from "fireTimeUtcMs" alone, so the format of the text can change
// without harm to kept notifications.
ordered_json ToJson(const ScheduledNotification& n) {
  return {{"id", n.id},
          {"channel", n.channel},
          {"title", n.content.title},
          {"text", n.content.text},
          {"smallIcon", n.content.smallIcon},
          {"largeIcon", n.content.largeIcon},
          {"fireTime", LocalTime::Format(n.content.fireTime)},
          {"fireTimeUtcMs", ToMillis(n.content.fireTime)}};
}

// Writes the pending list in its current order, which Load keeps without sorting again. Call it
// after SortPending, or the next start gets a list that Step cannot take from the front.
void Save(const State& state) {
  ordered_json pending = ordered_json::array();
  for (const auto& n : state.pending) pending.push_back(ToJson(n));
  ordered_json channels = ordered_json::array();
  for (const auto& c : state.channels) {
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", static_cast<int>(c.importance)}});
  }
  const ordered_json doc = {{"nextId", state.nextId}, {"channels", channels}, {"pending", pending}};
  // A failure is logged and not passed on: the change stays in memory and the next successful Save
  // writes it. The dump is inside the try because it throws on text that is not valid UTF-8.
  try {
    WriteFileAtomically(state.folder / NotificationService::kStateFile, doc.dump());
  } catch (const std::exception& e) {
    Log::Warning(std::string("Notification service: could not keep its state: ") + e.what());
  }
}

// Reads what an earlier start scheduled; a missing or damaged file is an empty service.
void Load(State& state) {
  state.nextId = 1;
  state.channels.clear();
  state.pending.clear();
  std::ifstream in(state.folder / NotificationService::kStateFile, std::ios::binary);
  // Returns with the empty lists and nextId 1 set above, which is the normal first start, so
  // nothing is logged.
  if (!in) return;
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object;
  // broken text and valid JSON of another type therefore both end in the check below.
  const ordered_json doc = ordered_json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    Log::Warning("Notification service: its kept state is damaged and starts empty");
    return;
  }
  try {
    state.nextId = std::max(1, doc.value("nextId", 1));
    for (const auto& c : doc.value("channels", ordered_json::array())) {
      state.channels.push_back(
          {c.at("id").get<std::string>(), c.at("name").get<std::string>(),
           c.at("description").get<std::string>(),
           static_cast<NotificationImportance>(c.at("importance").get<int>())});
    }
    for (const auto& p : doc.value("pending", ordered_json::array())) {
      ScheduledNotification n;
      n.id = p.at("id").get<int>();
      n.channel = p.at("channel").get<std::string>();
      n.content.title = p.at("title").get<std::string>();
      n.content.text = p.at("text").get<std::string>();
      // The icons may be absent and are then empty, whereas a missing field read with at() throws
      // and discards the whole lists.
      n.content.smallIcon = p.value("smallIcon", "");
      n.content.largeIcon = p.value("largeIcon", "");
      n.content.fireTime = FromMillis(p.at("fireTimeUtcMs").get<int64_t>());
      // Keeps new ids clear of the pending ones even if the stored counter lags: a nextId of 3
      // with a pending id 7 becomes 8.
      state.nextId = std::max(state.nextId, n.id + 1);
      state.pending.push_back(std::move(n));
    }
  } catch (const std::exception&) {
    Log::Warning("Notification service: its kept state is damaged and starts empty");
    // Entries read before the bad one are dropped too, so a half-read list is never used. nextId
    // keeps the value it had reached.
    state.channels.clear();
    state.pending.clear();
  }
}

// The service of the current data folder, read on first use.
State& Service() {
  State& state = TheState();
  const std::filesystem::path folder = DataFolder::Path();
  // The shown list belongs to the former folder and is cleared with the switch; the permission and
  // the counters carry over.
  if (!state.loaded || state.folder != folder) {
    state.folder = folder;
    state.loaded = true;
    state.shown.clear();
    Load(state);
  }
  return state;
}

// Puts the event and the time first, then the fields of `detail` in their own order. The file is
// opened for each line, and a line is silently dropped when it cannot be opened.
void Record(const State& state, const char* event, const ordered_json& detail) {
  ordered_json line = {{"event", event}, {"time", LocalTime::Format(Time::UtcNow())}};
  for (const auto& [key, value] : detail.items()) line[key] = value;
  std::ofstream out(state.folder / NotificationService::kLogFile, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
}

// The sort is stable, so equal fire times keep their order in the list: ids 1 at 10:00, 2 at 09:00
// and 3 at 10:00 become 2, 1, 3.
void SortPending(State& state) {
  std::stable_sort(state.pending.begin(), state.pending.end(), [](const auto& a, const auto& b) {
    return a.content.fireTime < b.content.fireTime;
  });
}

// Cancels the timer along with the banner. Otherwise a banner that replaces another after 3 s
// would be taken down by the old 4 s timer when it is only 1 s old.
void HideBanner(State& state) {
  state.banner.Reset();
  if (state.bannerTimer) DeviceDispatch::Cancel(state.bannerTimer);
  state.bannerTimer = 0;
}

// The banner of the newest shown notification, at the top of the screen.
void ShowBanner(State& state, const ScheduledNotification& n) {
  // Without a runtime there is nothing to draw on; Step still adds the notification to the shown
  // list.
  if (!Runtime::Current()) return;
  HideBanner(state);
  state.banner = DeviceOverlay::Strip(NotificationService::kBannerName, ui::kTop, {1040, 200},
                                      Color{0.13f, 0.14f, 0.18f, 0.96f});
  state.banner.AddImage("Icon", Color{1.0f, 0.62f, 0.16f, 1}, {{36, 0}, {96, 96}, ui::kLeft});
  state.banner.AddLabel("Title", n.content.title, 44, {{160, -34}, {840, 60}, ui::kTopLeft});
  state.banner.AddLabel("Text", n.content.text, 34, {{160, 34}, {840, 90}, ui::kBottomLeft},
                        Color{0.85f, 0.87f, 0.92f, 1});
  state.banner.Show();
  state.bannerTimer =
      DeviceDispatch::PostAfter(NotificationService::kBannerSeconds, DeviceTime::Real, [] {
        State& s = TheState();
        // This timer has just run, so its ticket is cleared and a later HideBanner does not try to
        // cancel it.
        s.bannerTimer = 0;
        s.banner.Reset();
      });
}

}  // namespace

void NotificationService::Install(Runtime& runtime) {
  runtime.AddSystem(FramePhase::EarlyUpdate, [] { Step(); });
}

void NotificationService::Step() {
  State& state = Service();
  const WallTime now = Time::UtcNow();
  bool changed = false;
  // A fire time equal to now counts as due, and the loop ends at the first later one. After a long
  // absence all overdue entries fire in this one frame, each banner replacing the one before, so
  // the last stays visible.
  while (!state.pending.empty() && state.pending.front().content.fireTime <= now) {
    // Copied out first, because the erase destroys the front element.
    ScheduledNotification n = state.pending.front();
    state.pending.erase(state.pending.begin());
    changed = true;
    Record(state, "fired", {{"id", n.id}, {"channel", n.channel}, {"shown", state.permission}});
    // Without the permission the notification is still used up: it is journalled with "shown"
    // false and does not come back when the permission is granted later.
    if (state.permission) {
      ShowBanner(state, n);
      state.shown.push_back(std::move(n));
    }
  }
  // One write covers everything fired in this frame, and idle frames do not touch the disk.
  if (changed) Save(state);
}

// A known id is overwritten in place and so keeps its position in Channels(). The counter rises
// for repeats as well.
void NotificationService::RegisterChannel(const NotificationChannel& channel) {
  State& state = Service();
  ++state.registrations;
  auto it = std::find_if(state.channels.begin(), state.channels.end(),
                         [&](const auto& c) { return c.id == channel.id; });
  if (it != state.channels.end()) {
    *it = channel;
  } else {
    state.channels.push_back(channel);
  }
  Save(state);
}

// A fire time already past is accepted and fires at the next Step.
int NotificationService::Schedule(const NotificationContent& content,
                                  const std::string& channelId) {
  State& state = Service();
  ScheduledNotification n{state.nextId++, channelId, content};
  Record(state, "scheduled", ToJson(n));
  state.pending.push_back(std::move(n));
  SortPending(state);
  Save(state);
  // The counter moved on by one above: with nextId 5 the notification gets id 5, nextId becomes 6,
  // and 5 is returned.
  return state.nextId - 1;
}

bool NotificationService::Update(int id, const NotificationContent& content,
                                 const std::string& channelId) {
  State& state = Service();
  auto it = std::find_if(state.pending.begin(), state.pending.end(),
                         [&](const auto& n) { return n.id == id; });
  if (it == state.pending.end()) return false;
  it->content = content;
  it->channel = channelId;
  // Must come before the sort, which may move another notification to the place `it` points at.
  Record(state, "updated", ToJson(*it));
  SortPending(state);
  Save(state);
  return true;
}

void NotificationService::Cancel(int id) {
  State& state = Service();
  const auto pending = std::erase_if(state.pending, [&](const auto& n) { return n.id == id; });
  const auto shown = std::erase_if(state.shown, [&](const auto& n) { return n.id == id; });
  if (pending + shown == 0) return;
  Record(state, "cancelled", {{"id", id}});
  // Shown notifications are not in the state file, so removing only a shown one needs no write.
  if (pending) Save(state);
}

void NotificationService::CancelAllScheduled() {
  State& state = Service();
  if (state.pending.empty()) return;
  state.pending.clear();
  Record(state, "cancelled", {{"all", "scheduled"}});
  Save(state);
}

void NotificationService::CancelAllDisplayed() {
  State& state = Service();
  // Done before the empty check, so a banner goes away even when the shown list holds nothing.
  HideBanner(state);
  if (state.shown.empty()) return;
  state.shown.clear();
  Record(state, "cancelled", {{"all", "shown"}});
}

bool NotificationService::HasPermission() {
  return TheState().permission;
}

void NotificationService::RequestPermission() {
  State& state = TheState();
  ++state.requests;
  // The answer is read when the posted call runs, so a SetPermissionAnswer made after the request
  // but before its delivery still decides it.
  DeviceDispatch::Post([] {
    State& s = TheState();
    s.permission = s.answer;
  });
}

void NotificationService::SetPermission(bool granted) {
  TheState().permission = granted;
}

void NotificationService::SetPermissionAnswer(bool grants) {
  TheState().answer = grants;
}

int NotificationService::PermissionRequestCount() {
  return TheState().requests;
}

int NotificationService::ChannelRegistrationCount() {
  return TheState().registrations;
}

std::vector<ScheduledNotification> NotificationService::Pending() {
  return Service().pending;
}

std::vector<ScheduledNotification> NotificationService::Shown() {
  return Service().shown;
}

std::vector<NotificationChannel> NotificationService::Channels() {
  return Service().channels;
}

// Deletes the state file only if a folder has been loaded; a failed removal is ignored. Clearing
// `loaded` makes the next Service() call read the folder again.
void NotificationService::Reset() {
  State& state = TheState();
  HideBanner(state);
  if (state.loaded) {
    std::error_code ignored;
    std::filesystem::remove(state.folder / NotificationService::kStateFile, ignored);
  }
  state.loaded = false;
  state.channels.clear();
  state.pending.clear();
  state.shown.clear();
  state.nextId = 1;
  state.permission = state.answer = true;
  state.requests = 0;
  state.registrations = 0;
}

}  // namespace engine
