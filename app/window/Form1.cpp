#include "app/window/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <functional>
#include <utility>

#include "commands/DeviceLists.h"
#include "commands/OpenPiece.h"
#include "commands/PieceRecall.h"
#include "commands/Readouts.h"
#include "commands/PracticeCommands.h"
#include "commands/WindowCommands.h"
#include "app/window/HelpMenu.h"
#include "app/window/RecentPieces.h"
#include "app/window/KeyTranslation.h"
#include "app/window/MusicViewWidget.h"
#include "app/window/ShownText.h"
#include "app/window/ViewMenu.h"
#include "play/PlayEngine.h"
#include "play/devices/ComputerKeyboard.h"

namespace tap {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The model keeps byte offsets into UTF-8 text with CR LF line ends; the widgets count UTF-16
// units and hold a line end as one character.
std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            shown.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            shown.push_back(text[i]);
        }
    }
    return shown;
}

int Utf16Length(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())).size(); }

// The byte offset in the model's text of a position in the widget.
std::size_t ModelOffset(std::string_view text, const QString& shown, int position) {
    const std::size_t shownBytes = static_cast<std::size_t>(shown.left(position).toUtf8().size());
    std::size_t offset = 0;
    for (std::size_t counted = 0; counted < shownBytes && offset < text.size(); ++counted) {
        if (text[offset] == '\r' && offset + 1 < text.size() && text[offset + 1] == '\n') ++offset;
        ++offset;
    }
    return offset;
}

// The read-outs are written by the program only; the bar box is the one box the person types in.
bool IsReadout(const Control& control) {
    return control.Kind() == ControlKind::MultiLineTextBox ||
           (control.Kind() == ControlKind::TextBox && control.Name() != "Text5");
}

constexpr int kReadoutIntervalMs = 15;

// The bar box's caption, in twips: from the bottom of the left hand's chord to the box.
constexpr int kBarBoxLabelHeight = 330;
constexpr int kBarBoxLabelWidth = 660;

// The height the music view gets below the classic area when the window opens (96 dpi pixels).
constexpr int kOpeningViewHeight = 330;
// Below these the view would be too cramped to read, and the room is left empty.
constexpr int kFewestViewPixelsBelow = 150;
constexpr int kFewestViewPixelsBeside = 320;

// Holds the classic area and the music view; tells the window when its size changes.
class Host : public QWidget {
public:
    Host(QWidget* parent, std::function<void()> resized) : QWidget(parent), resized_(std::move(resized)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        resized_();
    }

private:
    std::function<void()> resized_;
};

// Shows a caption in its reference box whatever font the desktop uses: in the window's size
// if it fits, else on two lines where the box is tall enough (as buttons wrap in the
// toolkit), else in a smaller size.
void FitCaption(QWidget& widget, const QString& caption, QFont font, int availableWidth, bool mayWrap) {
    constexpr int kSmallestPixels = 8;
    const int largest = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    QString shown = caption;
    for (int pixels = largest; pixels >= kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(caption) <= availableWidth) {
            shown = caption;
            break;
        }
        if (mayWrap && 2 * metrics.lineSpacing() <= widget.height()) {
            int best = -1;
            int bestWidth = 0;
            for (int at = caption.indexOf(' '); at >= 0; at = caption.indexOf(' ', at + 1)) {
                const int width = std::max(metrics.horizontalAdvance(caption.left(at)),
                                           metrics.horizontalAdvance(caption.mid(at + 1)));
                if (best < 0 || width < bestWidth) {
                    best = at;
                    bestWidth = width;
                }
            }
            if (best >= 0 && bestWidth <= availableWidth) {
                shown = caption.left(best) + '\n' + caption.mid(best + 1);
                break;
            }
        }
        shown = caption;
    }
    widget.setFont(font);
    if (auto* label = qobject_cast<QLabel*>(&widget)) label->setText(shown);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) button->setText(shown);
}

// The bar being played is shown, never typed: no frame, no field, no focus, like a label.
void ShowAsDisplay(QLineEdit& box) {
    box.setFocusPolicy(Qt::NoFocus);
    box.setFrame(false);
    box.setAlignment(Qt::AlignCenter);
    box.setStyleSheet("QLineEdit { background: transparent; font-weight: bold; }");
    box.setToolTip(InPersonsLanguage("The bar being played"));
}

// Room for the caption beside a check box's or option button's indicator.
int CaptionRoom(const QWidget& widget) {
    const QStyle* style = widget.style();
    if (qobject_cast<const QRadioButton*>(&widget) != nullptr)
        return widget.width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) - 2;
    if (qobject_cast<const QCheckBox*>(&widget) != nullptr)
        return widget.width() - style->pixelMetric(QStyle::PM_IndicatorWidth) -
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 2;
    if (qobject_cast<const QPushButton*>(&widget) != nullptr) return widget.width() - 8;
    return widget.width() - 2;
}

}  // namespace

int TwipsToPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

Form1::Form1(Program& p, ComputerKeyboard* keyboard, QWidget* parent)
    : QMainWindow(parent), p_(p), keyboard_(keyboard) {
    setObjectName("Form1");
    setWindowTitle(FormModel::kCaption);
    if (const QScreen* shown = screen()) dpi_ = shown->logicalDotsPerInch();

    auto* host = new Host(this, [this] { PlaceMusicView(); });
    host->setObjectName("ViewHost");
    musicView_ = new MusicViewWidget(p_, host);
    auto* client = new QWidget(host);
    client_ = client;
    client->setObjectName("ClientArea");
    client->setAutoFillBackground(true);
    client->setFixedSize(TwipsToPixels(FormModel::kClientWidth, dpi_), TwipsToPixels(FormModel::kClientHeight, dpi_));
    client->move(0, 0);
    // The smallest window keeps room below the classic area for the view's current bar.
    host->setMinimumSize(client->width(), client->height() + TwipsToPixels(kFewestViewPixelsBelow * 15, dpi_));
    // The reference layout was drawn for a small dialog font; every caption must fit its box.
    QFont font = client->font();
    font.setPixelSize(std::max(9, TwipsToPixels(165, dpi_)));
    client->setFont(font);
    setCentralWidget(host);

    BuildControls();
    BuildMenus();
    AddViewMenu(*menuBar(), *musicView_);
    AddHelpMenu(*menuBar(), p_.ui);
    if (auto* fileMenu = qobject_cast<QMenu*>(WidgetOf(p_.form.mnuFileItem)))
        connect(fileMenu, &QMenu::aboutToShow, this, [this, fileMenu] { ListRecentPieces(*fileMenu); });
    for (Control* control : p_.form.All()) Mirror(*control);
    p_.form.SetObserver([this](Control& control) { Mirror(control); });

    // Keys go back to playing here when the bar box gives them up.
    host->setFocusPolicy(Qt::ClickFocus);
    statusBar()->setSizeGripEnabled(false);
    // A long message (a sound device's, with its reason) wraps onto more lines instead of being cut.
    statusLine_ = new QLabel(statusBar());
    statusLine_->setObjectName("StatusLine");
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setWordWrap(true);
    // Its height is set from its text (FitStatusLine), not from a guess at how it wraps.
    statusLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    statusBar()->addWidget(statusLine_, 1);

    // The classic size is the smallest; the window opens with room for the view below it.
    resize(client->width(), client->height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height() +
                                TwipsToPixels(kOpeningViewHeight * 15, dpi_));

    musicView_->SetChangeNote([this] { ShowPlayersBar(); });
    connect(&readoutTimer_, &QTimer::timeout, this, [this] {
        DrainReadouts(p_);
        FollowListening(p_);
        musicView_->Refresh();
    });
    readoutTimer_.start(kReadoutIntervalMs);

    releaseTimer_.setSingleShot(true);
    connect(&releaseTimer_, &QTimer::timeout, this, [this] { SendWaitingReleases(); });
    p_.statusNote = [this](const std::string& note) { ShowStatus(InPersonsLanguage(note)); };

    qApp->installEventFilter(this);
}

Form1::~Form1() {
    qApp->removeEventFilter(this);
    musicView_->SetChangeNote(nullptr);
    p_.statusNote = nullptr;
    p_.form.SetObserver(nullptr);
}

// The view fills the host behind the classic area and paints in the room left beside or below
// it: below when the window has grown downwards enough, else beside when it has grown sideways.
void Form1::PlaceMusicView() {
    QWidget* host = centralWidget();
    musicView_->setGeometry(0, 0, host->width(), host->height());
    musicView_->lower();
    const int extraWidth = host->width() - client_->width();
    const int extraHeight = host->height() - client_->height();
    QRect area;
    if (extraHeight >= TwipsToPixels(kFewestViewPixelsBelow * 15, dpi_)) {
        area = QRect(0, client_->height(), host->width(), extraHeight);
    } else if (extraWidth >= TwipsToPixels(kFewestViewPixelsBeside * 15, dpi_)) {
        area = QRect(client_->width(), 0, extraWidth, host->height());
    }
    musicView_->SetViewArea(area);
}

QObject* Form1::WidgetOf(const Control& control) const {
    const auto found = widgets_.find(&control);
    return found == widgets_.end() ? nullptr : found->second;
}

void Form1::BuildControls() {
    QWidget* client = client_;
    for (Control* control : p_.form.All()) {
        QWidget* widget = nullptr;
        switch (control->Kind()) {
            case ControlKind::Label: {
                auto* label = new QLabel(client);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget = label;
                break;
            }
            case ControlKind::ListBox: {
                auto* list = new QListWidget(client);
                list->setSelectionMode(QAbstractItemView::SingleSelection);
                widget = list;
                break;
            }
            case ControlKind::CheckBox: widget = new QCheckBox(client); break;
            case ControlKind::OptionButton: {
                auto* option = new QRadioButton(client);
                option->setAutoExclusive(false);  // the model deselects the others
                widget = option;
                break;
            }
            case ControlKind::TextBox: {
                auto* box = new QLineEdit(client);
                box->setReadOnly(IsReadout(*control));
                if (!box->isReadOnly()) {
                    // Only the player's click gives the bar box the keys; see TakeKeyEvent.
                    box->setFocusPolicy(Qt::ClickFocus);
                    box->setPlaceholderText(InPersonsLanguage("bar"));
                    box->setToolTip(InPersonsLanguage("Type a bar number to go there"));
                    barBox_ = box;
                } else if (control->Name() == "Text3") {
                    ShowAsDisplay(*box);
                }
                widget = box;
                break;
            }
            case ControlKind::MultiLineTextBox: {
                auto* box = new QPlainTextEdit(client);
                box->setReadOnly(true);
                box->setLineWrapMode(QPlainTextEdit::NoWrap);
                box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                widget = box;
                break;
            }
            case ControlKind::Button: widget = new QPushButton(client); break;
            case ControlKind::Menu:
            case ControlKind::MenuItem: continue;  // BuildMenus
        }
        const Twips& at = control->Position();
        widget->setObjectName(Q(control->Name()));
        widget->setGeometry(TwipsToPixels(at.left, dpi_), TwipsToPixels(at.top, dpi_), TwipsToPixels(at.width, dpi_),
                            TwipsToPixels(at.height, dpi_));
        widgets_[control] = widget;
        Connect(*control, widget);
    }
    LabelBarBox();
}

// The bar box gets a caption of its own above it, in the gap below the left hand's chord.
void Form1::LabelBarBox() {
    if (barBox_ == nullptr) return;
    auto* label = new QLabel(client_);
    label->setObjectName("BarBoxLabel");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    const QRect box = barBox_->geometry();
    const int height = TwipsToPixels(kBarBoxLabelHeight, dpi_);
    label->setGeometry(box.left(), box.top() - height, TwipsToPixels(kBarBoxLabelWidth, dpi_), height);
    FitCaption(*label, InPersonsLanguage("Go to bar:"), client_->font(), label->width() - 2, false);
    label->setBuddy(barBox_);
}

// The bar box shows what is being typed; once it gives the keys back it is emptied, model
// included, so it never shows a bar the player has long left (the display beside "<" ">"
// tells where the player is) and the same number typed again jumps again.
void Form1::EmptyBarBox() {
    auto* box = qobject_cast<QLineEdit*>(barBox_);
    if (box == nullptr) return;
    box->clear();
    Control& text5 = p_.form.Text5;
    auto change = std::exchange(text5.Change, nullptr);
    text5.SetText("");
    text5.Change = std::move(change);
}

void Form1::BuildMenus() {
    QMenu* menu = nullptr;
    for (Control* control : p_.form.All()) {
        if (control->Kind() == ControlKind::Menu) {
            menu = menuBar()->addMenu(QString());
            menu->setObjectName(Q(control->Name()));
            widgets_[control] = menu;
        } else if (control->Kind() == ControlKind::MenuItem) {
            auto* parentMenu = qobject_cast<QMenu*>(WidgetOf(*p_.form.Find(control->MenuName())));
            QAction* action = (parentMenu != nullptr ? parentMenu : menu)->addAction(QString());
            action->setObjectName(Q(control->Name()));
            widgets_[control] = action;
            Connect(*control, action);
        }
    }
}

// The File menu ends with the last pieces opened, listed afresh each time it opens.
void Form1::ListRecentPieces(QMenu& fileMenu) {
    for (QAction* action : fileMenu.actions())
        if (action->objectName().startsWith("RecentPiece") || action->objectName() == "RecentSeparator") {
            fileMenu.removeAction(action);
            action->deleteLater();
        }
    const QStringList pieces = RecentPieces();
    if (pieces.isEmpty()) return;
    fileMenu.addSeparator()->setObjectName("RecentSeparator");
    for (int i = 0; i < pieces.size(); ++i) {
        const QString path = pieces[i];
        QAction* action = fileMenu.addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setObjectName(QString("RecentPiece%1").arg(i + 1));
        action->setToolTip(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenPiece(path); });
    }
}

// A piece counts as opened once its kind is set and its right hand has notes to strike: it goes
// first among the last pieces, and what was remembered of it comes back.
void Form1::RememberPieceIfOpened() {
    if (p_.files.Fitxer.empty() || p_.settings.OpenPieceKind == PieceKind::None || p_.score.SlotCount[kRightHand] <= 0)
        return;
    RememberRecentPiece(Q(p_.files.Fitxer));
    RecallOpenPiece(p_);
}

bool Form1::OpenPiece(const QString& path) {
    RememberOpenPiece(p_);
    const bool opened = OpenPieceFile(p_, path.toStdString());
    if (opened) RememberPieceIfOpened();
    return opened;
}

void Form1::Connect(Control& control, QObject* widget) {
    Control* c = &control;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        connect(button, &QPushButton::clicked, this, [c] { c->PerformClick(); });
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::clicked, this, [this, c](bool checked) {
            c->SetValue(checked);
            Mirror(*c);  // the handler may have put it back
        });
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        connect(option, &QRadioButton::clicked, this, [this, c] {
            c->PerformClick();
            Mirror(*c);  // clicking the selected option must leave it selected
        });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, c](int row) {
            if (mirroring_) return;
            c->SetListIndex(row);
            if (c->Click) c->Click();
        });
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // SetText runs the box's change handler, as typing does in the toolkit.
        connect(line, &QLineEdit::textEdited, this, [c](const QString& text) { c->SetText(text.toStdString()); });
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        // Where the person puts the caret is where the note listing goes on.
        connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this, c, box] {
            if (mirroring_) return;
            c->SetSelStart(ModelOffset(c->Text(), box->toPlainText(), box->textCursor().position()));
        });
    } else if (auto* action = qobject_cast<QAction*>(widget)) {
        const bool opensPiece = c == &p_.form.mnuOpenItem || c == &p_.form.mnuOpenItem2 || c == &p_.form.mnuOpenItem3;
        connect(action, &QAction::triggered, this, [this, c, opensPiece] {
            if (opensPiece) RememberOpenPiece(p_);
            c->PerformClick();
            Mirror(*c);  // the check mark is the handler's to set
            if (opensPiece) RememberPieceIfOpened();
        });
    }
}

void Form1::ShowPlayersBar() {
    auto* display = qobject_cast<QLineEdit*>(WidgetOf(p_.form.Text3));
    if (display == nullptr) return;
    const int bar = musicView_ != nullptr ? PlayersBar(musicView_->View()) : -1;
    // Written as the engine writes Text3: a leading space before the number.
    const QString text = bar >= 0 ? QStringLiteral(" %1").arg(bar) : Q(p_.form.Text3.Text());
    if (display->text() != text) display->setText(text);
}

void Form1::Mirror(Control& control) {
    QObject* widget = WidgetOf(control);
    if (widget == nullptr) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    const QString text = InPersonsLanguage(control.Text());

    if (auto* action = qobject_cast<QAction*>(widget)) {
        action->setText(text);
        if (control.Value()) action->setCheckable(true);
        action->setChecked(control.Value());
        action->setEnabled(control.Enabled());
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(text);
        menu->setEnabled(control.Enabled());
    } else {
        auto* w = static_cast<QWidget*>(widget);
        w->setEnabled(control.Enabled());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QFont font = client_->font();
            if (control.FontSize() > 0) font.setPixelSize(TwipsToPixels(control.FontSize() * 20, dpi_));  // points
            font.setBold(control.Bold());
            FitCaption(*label, text, font, CaptionRoom(*label), false);
            // A font larger than the reference box was drawn for (the bold file heading) keeps
            // its descenders and underscores: the box grows downwards into the gap below it.
            const int referenceHeight = TwipsToPixels(control.Position().height, dpi_);
            label->resize(label->width(), std::max(referenceHeight, QFontMetrics(label->font()).height()));
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            FitCaption(*check, text, client_->font(), CaptionRoom(*check), true);
            check->setChecked(control.Value());
        } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
            FitCaption(*option, text, client_->font(), CaptionRoom(*option), true);
            option->setChecked(control.Value());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            FitCaption(*button, text, client_->font(), CaptionRoom(*button), true);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            QStringList items;
            for (const auto& item : control.Items()) items << InPersonsLanguage(item);
            QStringList shown;
            for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
            if (items != shown) {
                list->clear();
                list->addItems(items);
            }
            if (list->currentRow() != control.ListIndex()) list->setCurrentRow(control.ListIndex());
            if (control.ListIndex() < 0) list->clearSelection();
        } else if (&control == &p_.form.Text3) {
            // Once the handler that set it is done, so the view reads a whole state.
            QTimer::singleShot(0, this, [this] {
                if (musicView_ == nullptr || !musicView_->Refresh()) ShowPlayersBar();
            });
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (line->text() != text) line->setText(text);
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
            // The note listing grows by one line per key: replace only what changed, so a long
            // report is not laid out again for every note.
            std::string& shown = shownText_[&control];
            const std::string wanted = ShownText(InPersonsLanguage(control.Text()).toStdString());
            int appendedFrom = -1;  // where text added at the end begins
            if (shown != wanted) {
                std::size_t prefix = 0;
                const std::size_t common = std::min(shown.size(), wanted.size());
                while (prefix < common && shown[prefix] == wanted[prefix]) ++prefix;
                std::size_t suffix = 0;
                while (suffix < common - prefix &&
                       shown[shown.size() - 1 - suffix] == wanted[wanted.size() - 1 - suffix])
                    ++suffix;
                QTextCursor cursor(box->document());
                const int from = Utf16Length(std::string_view(shown).substr(0, prefix));
                cursor.setPosition(from);
                cursor.setPosition(from + Utf16Length(std::string_view(shown).substr(prefix, shown.size() - prefix - suffix)),
                                   QTextCursor::KeepAnchor);
                cursor.insertText(QString::fromStdString(wanted.substr(prefix, wanted.size() - prefix - suffix)));
                if (prefix == shown.size() && wanted.size() > shown.size()) appendedFrom = from;
                shown = wanted;
            }
            QTextCursor caret = box->textCursor();
            const std::string_view beforeCaret = std::string_view(control.Text()).substr(0, control.SelStart());
            // The caret follows the same text, translated up to it.
            const int position = Utf16Length(ShownText(InPersonsLanguage(beforeCaret).toStdString()));
            if (caret.position() != position || caret.hasSelection()) {
                caret.setPosition(position);
                box->setTextCursor(caret);
            }
            if (appendedFrom >= 0 && position < appendedFrom) {
                // A report added below, the caret left above it: the new report is what the
                // person wants to read, from its first line (the scroll bar counts lines).
                QScrollBar* lines = box->verticalScrollBar();
                lines->setValue(std::min(box->document()->findBlock(appendedFrom).blockNumber(), lines->maximum()));
            } else {
                box->ensureCursorVisible();
            }
        }
    }
    mirroring_ = wasMirroring;
    if (&control == &p_.form.Label4) ShowPieceInTitle();
}

// The title names the piece open (or being opened) after the program's name.
void Form1::ShowPieceInTitle() {
    const std::string& piece = p_.files.Fitxer;
    const auto slash = piece.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? piece : piece.substr(slash + 1);
    setWindowTitle(name.empty() ? QString(FormModel::kCaption) : Q(name) + " — " + FormModel::kCaption);
}

void Form1::closeEvent(QCloseEvent* event) {
    RememberOpenPiece(p_);
    Form_Unload(p_);
    event->accept();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        if (TakeKeyEvent(watched, event)) return true;
    if (keyboard_ != nullptr && watched == this && event->type() == QEvent::WindowDeactivate) {
        strokes_.Clear();
        keyboard_->ReleaseAll();
    }
    // Back in the window, perhaps with a keyboard plugged in meanwhile: the lists are read again
    // unless a device is open.
    if (watched == this && event->type() == QEvent::WindowActivate) RefreshDeviceLists(p_);
    if (watched == barBox_ && event->type() == QEvent::FocusOut) EmptyBarBox();
    if (watched == statusLine_ && event->type() == QEvent::Resize) FitStatusLine();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::ShowStatus(const QString& text) {
    statusLine_->setText(text);
    statusLine_->setToolTip(text);
    FitStatusLine();
}

// The status bar does not ask a wrapped text how tall it is at its width: the line says so itself.
void Form1::FitStatusLine() {
    // Before the status bar has laid it out the line may still be narrow: it gets about the window's width.
    const int width = std::max(statusLine_->width(), this->width() - 16);
    const int height = statusLine_->heightForWidth(width);
    if (height > 0 && statusLine_->minimumHeight() != height) statusLine_->setFixedHeight(height);
}

QString Form1::StatusText() const { return statusLine_->text(); }

void Form1::GiveKeysToPlaying() { centralWidget()->setFocus(Qt::OtherFocusReason); }

// Taps are never typed into the bar box: letters and the space bar play whatever has the
// focus. Once the player has clicked the box, digits and the editing keys go to it (each digit
// a jump) until Enter or Escape, or a click elsewhere, gives the keys back to playing.
bool Form1::TakeKeyEvent(QObject* watched, QEvent* event) {
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || target->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool inBarBox = barBox_ != nullptr && QApplication::focusWidget() == barBox_;
    if (inBarBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)) {
        if (event->type() == QEvent::KeyPress) GiveKeysToPlaying();
        return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const char pcKey = PcKeyOf(*key);
    if (pcKey == 0) return false;
    if (inBarBox && key->text().size() == 1 && key->text()[0].isDigit()) return false;
    if (keyboard_ == nullptr || !keyboard_->Listening()) {
        strokes_.Clear();  // keys held across a stop start afresh
        return inBarBox;
    }
    if (key->isAutoRepeat()) return true;
    if (event->type() == QEvent::KeyPress) {
        std::string releasedFirst;
        const bool strikes = strokes_.Press(pcKey, key->timestamp(), releasedFirst);
        for (char released : releasedFirst) keyboard_->KeyReleased(released, false);
        if (strikes) keyboard_->KeyPressed(pcKey, false);
    } else {
        strokes_.Release(pcKey, key->timestamp());
        releaseTimer_.start(kReleaseGraceMs);
    }
    return true;
}

void Form1::SendWaitingReleases() {
    for (char released : strokes_.TakeReleases())
        if (keyboard_ != nullptr) keyboard_->KeyReleased(released, false);
}

}  // namespace tap
