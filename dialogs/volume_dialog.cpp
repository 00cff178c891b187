/*
 * Lets the player set music and effects volume in percent with two sliders. Every slider move
 * calls the apply callback with both current values, so changes are heard at once. runVolumeDialog
 * treats any result but 0 as cancel. It then calls the callback again with the starting values and
 * leaves them unchanged; after a result of 0 it writes back the sliders' values.
 */
#include "dialogs/volume_dialog.h"
#include "dialogs/dialog_texts.h"
#include "resources/string_table.h"

#include <QFormLayout>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace vellmora {

// Out-of-range starts are clamped: 130 becomes 100 and -5 becomes 0.
VolumeDialog::VolumeDialog(int musicPercent, int effectsPercent, ApplyVolumes apply,
                           QWidget* parent)
    : Dialog(parent),
      apply_(std::move(apply)),
      music_(std::clamp(musicPercent, 0, 100)),
      effects_(std::clamp(effectsPercent, 0, 100)) {
    setObjectName("volume");
    setWindowTitle(loadString(406));
}

bool VolumeDialog::onInitDialog() {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The same text labels the row and names the slider for accessibility.
    form->addRow(QStringLiteral("BGM"), addSlider(QStringLiteral("BGM"), kMusicSlider, music_));
    form->addRow(loadString(407), addSlider(loadString(407), kEffectsSlider, effects_));
    layout->addLayout(form);

    addButtonRow(layout, QStringLiteral("OK"), kIdOk, loadString(374));
    roomyButtons(this);
    return true;
}

// Each slider spans 0 to 100, moves 5 per arrow key and 10 per page.
QSlider* VolumeDialog::addSlider(const QString& label, int id, int percent) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setAccessibleName(label);
    slider->setRange(0, 100);
    slider->setSingleStep(5);
    slider->setPageStep(10);
    slider->setMinimumWidth(200);
    slider->setValue(percent);
    // Bound after the starting value is set, so showing the dialog applies nothing.
    bindSlider(slider, id);
    return slider;
}

bool VolumeDialog::onCommand(int id, int) {
    if (id == kIdCancel) {
        return endDialog(kIdCancel);
    }
    return closeOnOk(id);
}

// Closing the window counts as cancel.
bool VolumeDialog::onClose() {
    return endDialog(kIdCancel);
}

// Stores only the moved slider's value, then applies both, so the other keeps its last value.
// Other ids return false.
bool VolumeDialog::onHScroll(int id, int position) {
    if (id == kMusicSlider) {
        music_ = position;
    } else if (id == kEffectsSlider) {
        effects_ = position;
    } else {
        return false;
    }
    // The callback may be empty; the sliders then only record their values.
    if (apply_) {
        apply_(music_, effects_);
    }
    return true;
}

// A cancel returns -1 and restores the starting percentages through apply. Otherwise it returns 0
// with both references updated.
int runVolumeDialog(QWidget* parent, int& musicPercent, int& effectsPercent,
                    const ApplyVolumes& apply) {
    VolumeDialog dialog(musicPercent, effectsPercent, apply);
    if (dialog.doModal(parent) != 0) {
        if (apply) {
            apply(musicPercent, effectsPercent);
        }
        return -1;
    }
    musicPercent = dialog.musicVolume();
    effectsPercent = dialog.effectsVolume();
    return 0;
}

}  // namespace vellmora
