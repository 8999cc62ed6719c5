// Pictures drawn offscreen, probed where the scene must be: the ball's
// colour at the ball, a player's team colour at the player, the goalie's own
// colour, the centre line, the score board, and the trails of a span.

#include <gtest/gtest.h>

#include <QImage>

#include "GameLogReader.h"
#include "Picture.h"
#include "PlayModeTable.h"
#include "TestData.h"

using namespace fv;

namespace {

bool Near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor At(const QImage& image, double x, double y)
{
    return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
}

MatchState Scene()
{
    MatchState s;
    s.time = 123;
    s.mode = kPlayOn;
    s.team.left = "Reds";
    s.team.right = "Blues";
    s.team.scoreLeft = 2;
    s.ball = {10, 5, 0, 0};
    PlayerState& p = s.players[static_cast<std::size_t>(MatchState::Slot('l', 7))];
    p.state = kStateOnField;
    p.x = -20;
    p.y = 10;
    PlayerState& g = s.players[static_cast<std::size_t>(MatchState::Slot('r', 1))];
    g.state = kStateOnField | kStateGoalie;
    g.x = 48;
    g.y = -3;
    g.body = 180;
    return s;
}

} // namespace

TEST(Render, BallPlayersLinesAndBoardWhereTheSceneSaysTheyAre)
{
    FieldColours colours;
    colours.ball = QColor(255, 0, 255); // nothing else is magenta
    const MatchState s = Scene();
    for (auto [w, h] : {std::pair{1000, 700}, std::pair{640, 480}, std::pair{1600, 600}}) {
        const QImage image = RenderFrame(&s, w, h, colours);
        ASSERT_EQ(image.width(), w);
        const SceneLayout l = SceneLayout::For(w, h);
        EXPECT_TRUE(Near(At(image, l.X(10), l.Y(5)), colours.ball)) << w << "x" << h;
        // Below the centre: the shirt, clear of the number and the direction marks.
        const double r = l.PlayerRadius();
        EXPECT_TRUE(Near(At(image, l.X(-20), l.Y(10) + 0.75 * r), colours.left)) << w;
        const QColor goalie = FieldPainter(colours).GoalieColour('r');
        EXPECT_TRUE(Near(At(image, l.X(48), l.Y(-3) + 0.75 * r), goalie)) << w;
        EXPECT_FALSE(Near(goalie, colours.right, 20));
        // The halfway line, between the centre circle and the touch line.
        EXPECT_TRUE(Near(At(image, l.X(0), l.Y(20)), Qt::white, 30)) << w;
        EXPECT_TRUE(Near(At(image, l.X(-30), l.Y(20)), colours.field, 10)) << w;
        // Outside the pitch, the margin is field too; the board is dark.
        EXPECT_TRUE(Near(At(image, l.X(-55), l.Y(20)), colours.field, 10)) << w;
        // The goal's net is darker than the field.
        EXPECT_LT(At(image, l.X(-54), l.Y(0)).lightness(), colours.field.lightness() - 10) << w;
        EXPECT_TRUE(Near(At(image, 2, 2), colours.board, 5));
    }
}

TEST(Render, EmptyFieldAndEmptySlots)
{
    FieldColours colours;
    const QImage empty = RenderFrame(nullptr, 800, 560, colours);
    const SceneLayout l = SceneLayout::For(800, 560);
    EXPECT_TRUE(Near(At(empty, l.X(20), l.Y(10)), colours.field, 5));
    MatchState s = Scene();
    s.players[static_cast<std::size_t>(MatchState::Slot('l', 7))].state = 0; // left the match
    const QImage image = RenderFrame(&s, 800, 560, colours);
    EXPECT_TRUE(Near(At(image, l.X(-20), l.Y(10) + 0.75 * l.PlayerRadius()), colours.field, 5));
}

// The real log's first 38 cycles: the ball's path from the kick-off.
TEST(Render, TrailsFollowTheBall)
{
    GameLog log;
    std::string error;
    ASSERT_TRUE(GameLogReader::ReadText(fvtest::ReadData("real-server-v6.rcg"), log, error)) << error;
    const Trails trails = CollectTrails(log, 19, 38);
    ASSERT_EQ(trails.ball.size(), 20u);
    EXPECT_FALSE(trails.players[static_cast<std::size_t>(MatchState::Slot('l', 2))].empty());
    EXPECT_TRUE(trails.players[static_cast<std::size_t>(MatchState::Slot('l', 8))].empty());
    FieldColours colours;
    colours.ball = QColor(255, 0, 255);
    const int last = log.FindFrame(38);
    ASSERT_GE(last, 0);
    const QImage image = RenderFrame(&log.frames[static_cast<std::size_t>(last)], 1000, 700, colours, &trails);
    const QImage plain = RenderFrame(&log.frames[static_cast<std::size_t>(last)], 1000, 700, colours);
    const SceneLayout l = SceneLayout::For(1000, 700);
    // Halfway between the ball at cycle 24 and at cycle 25, on the path.
    const auto [x24, y24] = trails.ball[5];
    const auto [x25, y25] = trails.ball[6];
    const QPoint probe(static_cast<int>(l.X((x24 + x25) / 2)), static_cast<int>(l.Y((y24 + y25) / 2)));
    EXPECT_GT(image.pixelColor(probe).red(), plain.pixelColor(probe).red() + 40);
    EXPECT_TRUE(CollectTrails(log, 500, 600).Empty());
    // Up to a moment: nothing after its frame.
    EXPECT_EQ(CollectTrails(log, 19, 38, log.FindFrame(25)).ball.size(), 7u);
}
