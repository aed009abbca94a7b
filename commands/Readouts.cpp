#include "commands/Readouts.h"

#include <string>
#include <string_view>

namespace tap {

void DrainReadouts(Program& p) {
    // Replacements of one box overwrite each other, so only the last of each is shown; the
    // listing lines are joined into one insertion, which leaves the caret where the separate
    // insertions would have left it.
    std::string replaced[4];
    bool has[4] = {};
    std::string listing;
    p.live.Readouts.Drain([&](ReadoutTarget target, std::string_view text) {
        const auto index = static_cast<std::size_t>(target);
        if (target == ReadoutTarget::NoteListing) {
            listing += text;
        } else {
            replaced[index].assign(text);
            has[index] = true;
        }
    });
    const auto show = [&](ReadoutTarget target, Control& box) {
        const auto index = static_cast<std::size_t>(target);
        if (has[index]) box.SetText(std::move(replaced[index]));
    };
    show(ReadoutTarget::PlayingBar, p.form.Text3);
    show(ReadoutTarget::RightHandChord, p.form.Text1);
    show(ReadoutTarget::LeftHandChord, p.form.Text4);
    if (!listing.empty()) p.form.Text2.InsertAtCaret(listing);
}

}  // namespace tap
