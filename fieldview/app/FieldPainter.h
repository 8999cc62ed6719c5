#pragma once
// Draws one moment of a match with QPainter onto any paint device: the
// score board, the field to scale with its markings and goals, the ball, the
// players (team colour, uniform number, body direction, neck, goalies
// marked, optional view cones) and, when given, the trails of a span. The
// window's field widget and the --png picture both draw through it.

#include <QColor>
#include <QImage>
#include <QStaticText>

#include <array>

#include "MatchState.h"
#include "SceneLayout.h"
#include "Trails.h"

class QPainter;

namespace fv {

struct FieldColours {
    QColor left{0xf0, 0xc8, 0x00};
    QColor right{0x2b, 0x6c, 0xd8};
    QColor field{0x2e, 0x7d, 0x32};
    QColor ball{Qt::white};
    QColor lines{Qt::white};
    QColor board{0x20, 0x20, 0x20};
};

struct PaintOptions {
    bool viewCones = false;
    const Trails* trails = nullptr;
    QString boardNote; // extra text at the board's right end (e.g. "paused", "2x")
};

class FieldPainter {
public:
    explicit FieldPainter(FieldColours colours = {}) : colours_(colours) {}

    void SetColours(const FieldColours& colours)
    {
        colours_ = colours;
        background_ = QImage();
    }
    const FieldColours& Colours() const { return colours_; }

    // `state` may be null: an empty field (nothing received yet).
    void Paint(QPainter& painter, const SceneLayout& layout, const MatchState* state,
               const PaintOptions& options = {}) const;

    // The team colour as drawn for a player of `side` ('l' or 'r').
    QColor TeamColour(char side) const { return side == 'l' ? colours_.left : colours_.right; }
    // The goalie's colour: the team colour, lighter.
    QColor GoalieColour(char side) const;

private:
    void PaintField(QPainter& p, const SceneLayout& l) const;
    void PaintTrails(QPainter& p, const SceneLayout& l, const Trails& trails) const;
    void PaintPlayers(QPainter& p, const SceneLayout& l, const MatchState& s, bool cones) const;
    void PaintBall(QPainter& p, const SceneLayout& l, const MatchState& s) const;
    void PaintBoard(QPainter& p, const SceneLayout& l, const MatchState* s, const QString& note) const;

    FieldColours colours_;
    // The field and its markings change only with the size and the colours:
    // drawn once into an image, then copied for every frame.
    mutable QImage background_;
    // Uniform numbers laid out once per font size.
    mutable std::array<QStaticText, kPlayersPerSide + 1> numbers_;
    mutable int numbersPixelSize_ = 0;
};

// The score board's text: "Reds 1 : 0 Blues   play_on   cycle 123".
QString BoardText(const MatchState& state);

} // namespace fv
