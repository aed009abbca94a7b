#pragma once
// Plain data for every control of the window, named as the window names them. The core changes
// controls here; the window mirrors them (the observer is told of every change) and forwards
// the person's clicks to the handlers wired into Click. Window thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tap {

enum class ControlKind { Label, ListBox, CheckBox, TextBox, MultiLineTextBox, OptionButton, Button, Menu, MenuItem };

struct Twips {  // reference layout: 15 twips per pixel at 96 dpi
    int left = 0, top = 0, width = 0, height = 0;
};

class FormModel;

class Control {
public:
    Control(FormModel& form, std::string name, ControlKind kind, std::string caption, Twips position,
            std::string menu = {});
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }
    const Twips& Position() const { return position_; }
    const std::string& MenuName() const { return menu_; }  // the menu of a menu item

    // Caption of labels, buttons, boxes and menu entries; contents of text boxes. Setting it
    // puts the caret of a text box at the start, as the toolkit does.
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void AppendText(std::string_view text);  // Text = Text & text

    // Multi-line text boxes: the caret, and insertion at it (caret left behind the insertion).
    std::size_t SelStart() const { return selStart_; }
    void SetSelStart(std::size_t position);
    void InsertAtCaret(std::string_view text);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Ticked (check box, check-marked menu item) or selected (option button). Setting a new
    // value of a check box or option button runs its Click handler, as the toolkit does;
    // selecting an option button deselects the others.
    bool Value() const { return value_; }
    void SetValue(bool value);

    // List boxes.
    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(std::string item);
    void ClearItems();
    int ListIndex() const { return listIndex_; }  // -1 when no line is selected
    void SetListIndex(int index);

    // Label4 is shown larger and bold while a piece is read.
    int FontSize() const { return fontSize_; }
    bool Bold() const { return bold_; }
    void SetFont(int size, bool bold);

    // The person's click: buttons and menu items run Click; a check box toggles; an option
    // button is selected. Disabled controls do nothing.
    void PerformClick();

    std::function<void()> Click;  // wired by the program's handlers
    // Runs after the text of a text box has changed, by the person or by the program, as the
    // toolkit's change event does.
    std::function<void()> Change;

private:
    friend class FormModel;
    void Changed();
    void Deselect() {
        if (!value_) return;
        value_ = false;
        Changed();
    }

    FormModel& form_;
    std::string name_;
    ControlKind kind_;
    Twips position_;
    std::string menu_;
    std::string text_;
    std::size_t selStart_ = 0;
    bool enabled_ = true;
    bool value_ = false;
    std::vector<std::string> items_;
    int listIndex_ = -1;
    int fontSize_ = 0;  // 0 = the window's default
    bool bold_ = false;
};

class FormModel {
    // Declared before the controls: each control registers itself while it is constructed,
    // so the register must already exist then.
    std::vector<Control*> all_;
    std::function<void(Control&)> observer_;

public:
    FormModel();
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    static constexpr int kClientWidth = 9000;   // twips
    static constexpr int kClientHeight = 7440;
    static constexpr const char* kCaption = "Tapaccordo 2.3";

    // Every control, menu and menu item, in reading order.
    const std::vector<Control*>& All() const { return all_; }
    Control* Find(std::string_view name) const;

    // Told of every change to any control (window thread).
    void SetObserver(std::function<void(Control&)> observer) { observer_ = std::move(observer); }

    Control Label1, List2, Label2, List3, Check2, Label4, Text2, Option1, Label7, Text3, CompasEnrera,
        CompasEndavant, Check3, Label3, Text1, Option2, Command8, Option3, Label5, Label6, Label9, Label8, Text4,
        Command_var_hands, Command1, Command4, Text5, Command9, Command2, Command3;
    Control mnuFileItem, mnuOpenItem2, mnuOpenItem3, mnuOpenItem, mnuSaveRecordingItem;
    Control mapFileItem, mapLoadItem, mapSaveItem, mapSaveasItem, mapShowItem, ShowVoices;
    Control optionsitem, TimeSignature, NotaMinima, Note_Split, Dont_map;
    // Practising: loop bars, listening and its tempo, the hand the program plays, the clicks.
    Control practiceItem, LoopBarsItem, ListenItem, ListenTempoItem, AccompanyLeftItem, AccompanyRightItem,
        CountInItem, MetronomeItem;

private:
    friend class Control;
    void Register(Control& control) { all_.push_back(&control); }
    void Notify(Control& control) {
        if (observer_) observer_(control);
    }
    void DeselectOtherOptions(const Control& selected);
};

}  // namespace tap
