/*
 * Builds the picture in layers: the cached field, then trails, players and ball, and last the
 * score board across the top. Paint is the entry point, and the order of its calls decides what
 * covers what. The helpers leave their pens, brushes and fonts set, so Paint brackets them with
 * save and restore. Positions go through SceneLayout, while stroke widths have a minimum in pixels
 * to stay visible in small pictures. Paint is const but fills mutable caches, so one painter must
 * not be used from two threads at once.
 */
#include "FieldPainter.h"

#include <cmath>

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "PlayModeTable.h"

namespace fv {

namespace {

QPointF At(const SceneLayout& l, double x, double y) { return {l.X(x), l.Y(y)}; }

QString TeamName(const std::string& name) { return name.empty() ? QStringLiteral("-") : QString::fromStdString(name); }

// Black or white, whichever reads better on `background`.
QColor TextOn(const QColor& background) { return background.lightnessF() > 0.55 ? Qt::black : Qt::white; }

} // namespace

// The team names are joined on outside the arg() calls, so a percent sign in a name is not taken
// for a place marker.
QString BoardText(const MatchState& s)
{
    QString text = TeamName(s.team.left) + QStringLiteral(" %1 : %2 ").arg(s.team.scoreLeft).arg(s.team.scoreRight) +
                   TeamName(s.team.right);
    if (s.team.hasPenalties)
        text += QStringLiteral(" (penalties %1 : %2)").arg(s.team.penaltyLeft).arg(s.team.penaltyRight);
    // A string_view need not end in a zero byte, so the length goes along with the pointer. An
    // empty name shows as a dash.
    const std::string_view mode = PlayModeName(s.mode);
    text += QStringLiteral("     ") +
            (mode.empty() ? QStringLiteral("-") : QString::fromLatin1(mode.data(), int(mode.size())));
    text += QStringLiteral("     cycle %1").arg(s.time);
    // Time 3000 with step 4 reads "cycle 3000,4"; with step 0 the comma part is left out.
    if (s.step > 0)
        text += QStringLiteral(",%1").arg(s.step);
    return text;
}

QColor FieldPainter::GoalieColour(char side) const { return TeamColour(side).lighter(150); }

void FieldPainter::Paint(QPainter& p, const SceneLayout& l, const MatchState* s, const PaintOptions& options) const
{
    p.save();
    // The cache is keyed on the picture's size alone. SetColours empties the image, whose width is
    // then 0, so the first call and a change of colours both redraw it. Anything else that alters
    // the field's look has to empty it too.
    if (background_.width() != l.Width() || background_.height() != l.Height()) {
        background_ = QImage(l.Width(), l.Height(), QImage::Format_RGB32);
        // This painter has to be finished before the image is drawn from, which the end of this
        // block ensures.
        QPainter field(&background_);
        field.setRenderHint(QPainter::Antialiasing, true);
        PaintField(field, l);
    }
    p.drawImage(0, 0, background_);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (options.trails != nullptr)
        PaintTrails(p, l, *options.trails);
    if (s != nullptr) {
        PaintPlayers(p, l, *s, options.viewCones);
        PaintBall(p, l, *s);
    }
    PaintBoard(p, l, s, options.boardNote);
    p.restore();
}

void FieldPainter::PaintField(QPainter& p, const SceneLayout& l) const
{
    p.fillRect(QRectF(0, 0, l.Width(), l.Height()), colours_.field);
    const FieldMarkings& m = Markings();
    // At a scale of 10 the line would be 1.5 wide, so the minimum of 2 applies; at 20 it is 3.
    QPen pen(colours_.lines, std::max(2.0, l.Scale() * 0.15));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const Segment& s : m.lines)
        p.drawLine(At(l, s.x1, s.y1), At(l, s.x2, s.y2));
    for (const Arc& a : m.arcs) {
        // Qt takes the box around the whole circle, not the arc's own ends, hence the corner at
        // centre minus radius and sides of twice the radius.
        const QRectF box(l.X(a.cx - a.r), l.Y(a.cy - a.r), l.Length(2 * a.r), l.Length(2 * a.r));
        // Qt counts angles anticlockwise on the screen, in 1/16 degree; the
        // field's angles turn toward +y, which is down the picture.
        p.drawArc(box, static_cast<int>(std::lround(-a.startDeg * 16)), static_cast<int>(std::lround(-a.spanDeg * 16)));
    }
    p.setBrush(colours_.lines);
    const double spot = std::max(1.5, l.Scale() * 0.25);
    for (const auto& [x, y] : m.spots)
        p.drawEllipse(At(l, x, y), spot, spot);
    // Only the brush changes here: the goals keep the line-coloured outline, and the faint black
    // lets the field show through.
    p.setBrush(QColor(0, 0, 0, 60));
    for (const Box& g : m.goals)
        p.drawRect(QRectF(l.X(g.x), l.Y(g.y), l.Length(g.w), l.Length(g.h)));
}

void FieldPainter::PaintTrails(QPainter& p, const SceneLayout& l, const Trails& t) const
{
    // The colour comes in by value, so making it translucent leaves the painter's own colours
    // alone. A path of one point has no line to draw, and an empty one has no points[0] to start
    // from.
    auto path = [&](const Trails::Path& points, QColor colour, double width) {
        if (points.size() < 2)
            return;
        QPainterPath line(At(l, points[0].first, points[0].second));
        for (std::size_t i = 1; i < points.size(); ++i)
            line.lineTo(At(l, points[i].first, points[i].second));
        colour.setAlpha(170);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // With a brush still set, drawPath would fill the area the trail encloses.
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    };
    for (std::size_t s = 0; s < t.players.size(); ++s) {
        path(t.players[s], TeamColour(MatchState::SideOfSlot(static_cast<int>(s))), std::max(1.0, l.Scale() * 0.2));
    }
    path(t.ball, colours_.ball, std::max(1.5, l.Scale() * 0.25));
}

void FieldPainter::PaintPlayers(QPainter& p, const SceneLayout& l, const MatchState& s, bool cones) const
{
    const double r = l.PlayerRadius();
    QFont font = p.font();
    // A radius of 10 gives 11 pixels (11.5 cut down); a radius of 5 would give 5, so the minimum
    // of 7 applies.
    const int pixelSize = std::max(7, static_cast<int>(r * 1.15));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    // The layouts are redone only when the pixel size changes. Another font family or weight would
    // have to become part of this test.
    if (numbersPixelSize_ != pixelSize) {
        for (int u = 1; u <= kPlayersPerSide; ++u) {
            numbers_[static_cast<std::size_t>(u)] = QStaticText(QString::number(u));
            numbers_[static_cast<std::size_t>(u)].setTextFormat(Qt::PlainText);
            numbers_[static_cast<std::size_t>(u)].prepare(QTransform(), font);
        }
        numbersPixelSize_ = pixelSize;
    }
    constexpr double kDeg = 3.14159265358979 / 180.0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const PlayerState& pl = s.players[static_cast<std::size_t>(slot)];
        if (!pl.Present())
            continue;
        const char side = MatchState::SideOfSlot(slot);
        const QPointF centre = At(l, pl.x, pl.y);
        const double face = pl.body + pl.neck;
        // Cones are drawn in the same loop as the players, so a later slot's cone tints the
        // players drawn before it.
        if (cones) {
            QColor cone(255, 255, 255, 40);
            p.setPen(Qt::NoPen);
            p.setBrush(cone);
            const double reach = l.Length(20);
            // Angles are negated as for the field's arcs. With body 30, neck 10 and a view width
            // of 90, face is 40, the start is -(40 - 45) * 16 = 80 and the span is -1440.
            p.drawPie(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach),
                      static_cast<int>(std::lround(-(face - pl.viewWidth / 2) * 16)),
                      static_cast<int>(std::lround(-pl.viewWidth * 16)));
        }
        const QColor fill = pl.Goalie() ? GoalieColour(side) : TeamColour(side);
        p.setPen(QPen(pl.Goalie() ? Qt::black : fill.darker(170), std::max(1.0, r * 0.18)));
        p.setBrush(fill);
        p.drawEllipse(centre, r, r);
        if (pl.Goalie()) {
            // A goalie wears a ring of its own.
            p.setPen(QPen(Qt::black, std::max(1.0, r * 0.12)));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(centre, r * 1.3, r * 1.3);
        }
        // Body direction: a line from the centre to the edge; neck: a short
        // tick beyond the edge where the head looks.
        const double b = pl.body * kDeg, h = face * kDeg;
        const QColor ink = TextOn(fill);
        p.setPen(QPen(ink, std::max(1.0, r * 0.2), Qt::SolidLine, Qt::RoundCap));
        // No negation here: sine and cosine work directly in picture coordinates, where y also
        // grows downward. For a radius of 10 this line runs from 5.5 to 10 and the neck tick from
        // 10 to 16.
        p.drawLine(centre + QPointF(std::cos(b), std::sin(b)) * (r * 0.55),
                   centre + QPointF(std::cos(b), std::sin(b)) * r);
        p.setPen(QPen(Qt::red, std::max(1.0, r * 0.18), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + QPointF(std::cos(h), std::sin(h)) * r,
                   centre + QPointF(std::cos(h), std::sin(h)) * (r * 1.6));
        // The state is a set of bits, so this holds whatever other flags are set. The ring fits
        // between the body and the goalie's ring at 1.3.
        if (pl.state & kStateKick) {
            p.setPen(QPen(Qt::white, std::max(1.0, r * 0.15)));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(centre, r * 1.15, r * 1.15);
        }
        p.setPen(ink);
        // The array is indexed by uniform number from 1; entry 0 is never laid out.
        const QStaticText& number = numbers_[static_cast<std::size_t>(MatchState::UnumOfSlot(slot))];
        const QSizeF size = number.size();
        // Static text is placed by its top left corner, so half its size is taken off to centre
        // it.
        p.drawStaticText(centre - QPointF(size.width() / 2, size.height() / 2), number);
    }
}

void FieldPainter::PaintBall(QPainter& p, const SceneLayout& l, const MatchState& s) const
{
    const double r = l.BallRadius();
    p.setPen(QPen(Qt::black, std::max(1.0, r * 0.3)));
    p.setBrush(colours_.ball);
    p.drawEllipse(At(l, s.ball.x, s.ball.y), r, r);
}

void FieldPainter::PaintBoard(QPainter& p, const SceneLayout& l, const MatchState* s, const QString& note) const
{
    const QRectF board(0, 0, l.Width(), l.BoardHeight());
    p.fillRect(board, colours_.board);
    QFont font = p.font();
    font.setPixelSize(std::max(9, static_cast<int>(l.BoardHeight() * 0.6)));
    font.setBold(true);
    p.setFont(font);
    // For a board 30 high, pad is 12 and mark 16.5, so the text area starts 40.5 in from either
    // edge, one pad clear of the colour marks.
    const double pad = l.BoardHeight() * 0.4;
    const double mark = l.BoardHeight() * 0.55;
    // Team colour marks beside the board's text.
    p.setPen(Qt::NoPen);
    p.setBrush(colours_.left);
    p.drawRect(QRectF(pad, (l.BoardHeight() - mark) / 2, mark, mark));
    p.setBrush(colours_.right);
    p.drawRect(QRectF(l.Width() - pad - mark, (l.BoardHeight() - mark) / 2, mark, mark));
    p.setPen(Qt::white);
    const QRectF text = board.adjusted(pad * 2 + mark, 0, -(pad * 2 + mark), 0);
    // Score and note share one rectangle and are aligned to its opposite ends.
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, s != nullptr ? BoardText(*s) : QStringLiteral("no match yet"));
    if (!note.isEmpty())
        p.drawText(text, Qt::AlignVCenter | Qt::AlignRight, note);
}

} // namespace fv
