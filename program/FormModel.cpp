/*
 * Keeps the state of a form's controls in memory. Each Control registers with its owning FormModel
 * when it is constructed, and reports every state change to the form through Notify. Setters fire
 * the control's Click or Change handler where a user action would. All option buttons on the form
 * form a single group: selecting one deselects every other one. The FormModel constructor builds
 * every control and menu entry with its caption and twips position, then checks Dont_map and
 * selects Option1.
 */
#include "program/FormModel.h"

namespace tap {

Control::Control(FormModel& form, std::string name, ControlKind kind, std::string caption, Twips position,
                 std::string menu)
    : form_(form), name_(std::move(name)), kind_(kind), position_(position), menu_(std::move(menu)),
      text_(std::move(caption)) {
    // Registration comes after the name, kind and caption are set, so the form's list grows in
    // construction order and Find can already match this control.
    form_.Register(*this);
}

void Control::Changed() { form_.Notify(*this); }

// SetText always notifies and puts the caret back at 0, but Change fires only when the text
// differs: setting "abc" over "abc" notifies without firing Change.
void Control::SetText(std::string text) {
    const bool differs = text != text_;
    text_ = std::move(text);
    selStart_ = 0;
    Changed();
    if (differs && Change) Change();
}

void Control::AppendText(std::string_view text) {
    std::string joined = text_;
    joined += text;
    // Goes through SetText, so an append also moves the caret to 0, and it fires Change only when
    // `text` is non-empty.
    SetText(std::move(joined));
}

void Control::SetSelStart(std::size_t position) {
    // The caret is clamped to the text length: 10 on "abc" gives 3.
    selStart_ = position > text_.size() ? text_.size() : position;
    Changed();
}

void Control::InsertAtCaret(std::string_view text) {
    // Keeps the insert position within the string, because std::string::insert throws beyond
    // size().
    if (selStart_ > text_.size()) selStart_ = text_.size();
    text_.insert(selStart_, text);
    // The caret ends after the inserted text: "ab|cd" with "X" inserted becomes "abX|cd", caret 3.
    selStart_ += text.size();
    Changed();
    if (!text.empty() && Change) Change();
}

void Control::SetEnabled(bool enabled) {
    // Unchanged values return early, without notifying the form.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed();
}

void Control::SetValue(bool value) {
    // Selecting an already selected option returns here and fires nothing; PerformClick covers
    // that case itself.
    if (value_ == value) return;
    value_ = value;
    // The other options in the form are deselected before this control's own change is reported.
    if (kind_ == ControlKind::OptionButton && value) form_.DeselectOtherOptions(*this);
    Changed();
    // A check box fires Click on both check and uncheck, while an option button fires it only when
    // it becomes selected.
    const bool firesClick = kind_ == ControlKind::CheckBox || (kind_ == ControlKind::OptionButton && value);
    if (firesClick && Click) Click();
}

void Control::AddItem(std::string item) {
    items_.push_back(std::move(item));
    Changed();
}

void Control::ClearItems() {
    items_.clear();
    listIndex_ = -1;
    Changed();
}

void Control::SetListIndex(int index) {
    // An out-of-range index means no selection: 5 with three items gives -1.
    listIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    Changed();
}

void Control::SetFont(int size, bool bold) {
    fontSize_ = size;
    bold_ = bold;
    Changed();
}

void Control::PerformClick() {
    // Disabled controls ignore clicks, but the setters still change them.
    if (!enabled_) return;
    switch (kind_) {
        // Toggling goes through SetValue, which fires Click.
        case ControlKind::CheckBox: SetValue(!value_); break;
        case ControlKind::OptionButton:
            if (value_) {
                if (Click) Click();  // clicking the selected option runs its handler again
            } else {
                SetValue(true);
            }
            break;
        default:
            // Buttons, menus, labels and text boxes only run their Click handler.
            if (Click) Click();
    }
}

void FormModel::DeselectOtherOptions(const Control& selected) {
    // Searching the whole form means every option button on it belongs to the same group.
    for (Control* control : all_) {
        if (control != &selected && control->Kind() == ControlKind::OptionButton) control->Deselect();
    }
}

Control* FormModel::Find(std::string_view name) const {
    // Returns the first control with a matching name, by a linear scan, or nullptr when none
    // matches.
    for (Control* control : all_)
        if (control->Name() == name) return control;
    return nullptr;
}

using K = ControlKind;

// Each control registers itself as it is built. Menu and MenuItem entries have empty positions,
// and each menu item names its menu in its last argument.
FormModel::FormModel()
    : Label1(*this, "Label1", K::Label, "Select Input Midi Device", {2760, 0, 2055, 255}),
      List2(*this, "List2", K::ListBox, "", {2760, 240, 2775, 1035}),
      Label2(*this, "Label2", K::Label, "Select Output Midi Device", {5640, 0, 2055, 255}),
      List3(*this, "List3", K::ListBox, "", {5640, 240, 2775, 1035}),
      Check2(*this, "Check2", K::CheckBox, "Show notes and voices", {480, 1080, 2175, 255}),
      Label4(*this, "Label4", K::Label, "", {600, 1440, 7815, 255}),
      Text2(*this, "Text2", K::MultiLineTextBox, "", {480, 1800, 7935, 1935}),
      Option1(*this, "Option1", K::OptionButton, "All voices/all keyboard (default)", {600, 3840, 3495, 495}),
      Label7(*this, "Label7", K::Label, "Bar:", {4920, 4080, 375, 255}),
      Text3(*this, "Text3", K::TextBox, "", {5400, 3960, 615, 375}),
      CompasEnrera(*this, "CompasEnrera", K::Button, "<", {6120, 3960, 375, 375}),
      CompasEndavant(*this, "CompasEndavant", K::Button, ">", {6600, 3960, 375, 375}),
      Check3(*this, "Check3", K::CheckBox, "Playing all notes", {2760, 4320, 1935, 255}),
      Label3(*this, "Label3", K::Label, "Right hand:", {4440, 4680, 855, 255}),
      Text1(*this, "Text1", K::TextBox, "", {5400, 4560, 3015, 405}),
      Option2(*this, "Option2", K::OptionButton, "Left hand + Right hand", {600, 4680, 2175, 495}),
      Command8(*this, "Command8", K::Button, "Change", {2640, 4800, 735, 255}),
      // Beside the two hand modes: the hands follow the notes' pitch rather than their voices.
      Option3(*this, "Option3", K::OptionButton, "Split by pitch", {600, 5460, 2175, 375}),
      Label5(*this, "Label5", K::Label, "", {1200, 5160, 495, 255}),
      Label6(*this, "Label6", K::Label, "", {2160, 5160, 495, 255}),
      Label9(*this, "Label9", K::Label, "", {2760, 5160, 1455, 255}),
      Label8(*this, "Label8", K::Label, "Left hand:", {4560, 5280, 735, 255}),
      Text4(*this, "Text4", K::TextBox, "", {5400, 5160, 3015, 375}),
      Command_var_hands(*this, "Command_var_hands", K::Button, "Variable Left/Right hands", {480, 5880, 1455, 495}),
      Command1(*this, "Command1", K::Button, "Start playing", {2160, 5880, 3015, 495}),
      Command4(*this, "Command4", K::Button, "Go to bar ..", {5400, 5880, 2295, 495}),
      Text5(*this, "Text5", K::TextBox, "", {7800, 5880, 615, 495}),
      Command9(*this, "Command9", K::Button, "Voice balance (map)", {480, 6480, 1455, 495}),
      Command2(*this, "Command2", K::Button, "Stop playing", {2160, 6480, 3015, 495}),
      Command3(*this, "Command3", K::Button, "Exit", {5400, 6480, 3015, 495}),
      mnuFileItem(*this, "mnuFileItem", K::Menu, "&File", {}),
      mnuOpenItem2(*this, "mnuOpenItem2", K::MenuItem, "Open Midi File", {}, "mnuFileItem"),
      mnuOpenItem3(*this, "mnuOpenItem3", K::MenuItem, "Open MidiXML File", {}, "mnuFileItem"),
      mnuOpenItem(*this, "mnuOpenItem", K::MenuItem, "Open MusicXML File", {}, "mnuFileItem"),
      mnuSaveRecordingItem(*this, "mnuSaveRecordingItem", K::MenuItem, "Save performance as MIDI...", {},
                           "mnuFileItem"),
      mapFileItem(*this, "mapFileItem", K::Menu, "&VoiceMap", {}),
      mapLoadItem(*this, "mapLoadItem", K::MenuItem, "Load Map", {}, "mapFileItem"),
      mapSaveItem(*this, "mapSaveItem", K::MenuItem, "Save Map", {}, "mapFileItem"),
      mapSaveasItem(*this, "mapSaveasItem", K::MenuItem, "Save Map As", {}, "mapFileItem"),
      mapShowItem(*this, "mapShowItem", K::MenuItem, "Show Map", {}, "mapFileItem"),
      ShowVoices(*this, "ShowVoices", K::MenuItem, "Show Voices", {}, "mapFileItem"),
      optionsitem(*this, "optionsitem", K::Menu, "&Options", {}),
      TimeSignature(*this, "TimeSignature", K::MenuItem, "Time signature", {}, "optionsitem"),
      NotaMinima(*this, "NotaMinima", K::MenuItem, "Minimum note/value", {}, "optionsitem"),
      Note_Split(*this, "Note_Split", K::MenuItem, "Change keyboard split", {}, "optionsitem"),
      Dont_map(*this, "Dont_map", K::MenuItem, "Don't use voice balance when using two hands", {}, "optionsitem"),
      practiceItem(*this, "practiceItem", K::Menu, "&Practice", {}),
      LoopBarsItem(*this, "LoopBarsItem", K::MenuItem, "Loop bars ..", {}, "practiceItem"),
      ListenItem(*this, "ListenItem", K::MenuItem, "Listen from here", {}, "practiceItem"),
      ListenTempoItem(*this, "ListenTempoItem", K::MenuItem, "Listening tempo ..", {}, "practiceItem"),
      AccompanyLeftItem(*this, "AccompanyLeftItem", K::MenuItem, "The program plays the left hand", {}, "practiceItem"),
      AccompanyRightItem(*this, "AccompanyRightItem", K::MenuItem, "The program plays the right hand", {},
                         "practiceItem"),
      CountInItem(*this, "CountInItem", K::MenuItem, "Count-in", {}, "practiceItem"),
      MetronomeItem(*this, "MetronomeItem", K::MenuItem, "Metronome", {}, "practiceItem") {
    Dont_map.SetValue(true);  // the check mark is shown at start
    // Option1 is selected through SetValue, so the group rule runs just as it would for a click.
    Option1.SetValue(true);   // the default hand mode
}

}  // namespace tap
