// The legend of the current display mode, over the map's lower left corner: each overlay step's
// picture beside what it stands for. Hidden in the normal view.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

namespace vellmora {

class Game;

struct LegendStep {
    QImage picture;  // the overlay chip, or null when the sheet has no picture for it
    QString label;
};

class MapLegend : public QWidget {
public:
    // `sheet` is the map chip sheet the map is drawn from.
    MapLegend(const QImage& sheet, QWidget* parent);

    // Shows the steps of display command `mode` for the game's town; hidden for the normal view
    // or when no game runs.
    void showMode(const Game& game, int mode);
    const QString& title() const { return title_; }
    const std::vector<LegendStep>& steps() const { return steps_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage chipPicture(const Game& game, int buildingId) const;
    void fitToContents();

    QImage sheet_;
    QString title_;
    std::vector<LegendStep> steps_;
};

}  // namespace vellmora
