#include "services/account/orvia_debug_console.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/ui/ui_builder.h"

namespace Orvia::SDK {

namespace {

namespace ui = engine::ui;

// In front of the menus and popups, behind the device overlays.
constexpr int kSortingOrder = 950;

}  // namespace

OrviaDebugConsole* OrviaDebugConsole::CreateOnce() {
  if (OrviaDebugConsole* live = instance_.Get()) return live;
  if (!engine::Resources::HasTemplate(kTemplateName)) {
    engine::Resources::RegisterTemplate(kTemplateName, [](engine::GameObject& root) {
      engine::UiRect(root).Stretch();
      root.AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
      auto* console = root.AddComponent<OrviaDebugConsole>();
      auto* view = ui::CreateColorImage("View", &root, engine::Color{0, 0, 0, 0.7f},
                                        {{0, 0}, {1080, 900}, ui::kTop});
      view->raycastTarget = false;
      auto* text = ui::CreateLabel("Text", &view->GetGameObject(), "", 26,
                                   {{0, 0}, {1040, 880}, ui::kCenter});
      text->horizontalAlign = engine::TextAlign::Left;
      text->verticalAlign = engine::Label::VerticalAlign::Bottom;
      text->richText = false;
      console->view_ = &view->GetGameObject();
      console->text_ = text;
      view->GetGameObject().SetActive(false);
    });
  }
  engine::GameObject* object = engine::Instantiate(kTemplateName);
  object->DontDestroyOnLoad();
  return object->GetComponent<OrviaDebugConsole>();
}

void OrviaDebugConsole::Awake() {
  instance_ = this;
  engine::Ref<OrviaDebugConsole> self(this);
  sink_ = engine::Log::AddSink([self](const engine::LogEntry& entry) {
    OrviaDebugConsole* console = self.Get();
    if (!console) return;
    console->lines_.push_back(std::string(engine::ToString(entry.level)) + ": " + entry.text);
    if (console->lines_.size() > kKeptLines) console->lines_.pop_front();
    console->dirty_ = true;
  });
}

void OrviaDebugConsole::Update() {
  engine::GameObject* view = view_.Get();
  if (!view) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::F1)) {
    view->SetActive(!view->ActiveSelf());
    dirty_ = true;
  }
  if (!view->ActiveSelf() || !dirty_) return;
  dirty_ = false;
  std::string text;
  const std::size_t first = lines_.size() > kShownLines ? lines_.size() - kShownLines : 0;
  for (std::size_t i = first; i < lines_.size(); ++i) text += lines_[i] + "\n";
  if (engine::Label* label = text_.Get()) label->SetText(std::move(text));
}

void OrviaDebugConsole::OnDestroy() {
  engine::Log::RemoveSink(sink_);
  if (instance_.Get() == this) instance_ = nullptr;
}

}  // namespace Orvia::SDK
