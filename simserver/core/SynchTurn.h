#pragma once
// One turn of synch mode. After a cycle's sense_body, hear and see the server
// sends (think) to every player and to every online coach with (eye on); the
// turn ends when all of them have answered (done), or when the wait runs out.
// What the clients send during a turn is kept and run at its end in a fixed
// order, players by side and uniform number, then the coaches by side, each
// client's datagrams in the order they came. So the match does not depend
// on which datagram arrived first.

#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct TurnClient {
    int channel = -1;
    bool coach = false;
    char side = 'l';
    int unum = 0; // 0 for a coach
};

struct KeptDatagram {
    TurnClient from;
    std::string text;
    long arrival = 0;
};

class SynchTurn {
public:
    // A datagram of a client, kept for the end of the turn.
    void Keep(const TurnClient& from, std::string_view text);
    // (think) went to this client: the turn waits for its (done).
    void Expect(int channel);
    // The client's (done) came (one it was not asked for changes nothing).
    void Answered(int channel);
    // A client that left is not waited for.
    void Forget(int channel) { Answered(channel); }
    bool Waiting() const { return !pending_.empty(); }
    bool Expecting(int channel) const;
    std::size_t PendingCount() const { return pending_.size(); }
    // Ends the turn: the kept datagrams in their fixed order; nothing is
    // waited for any more.
    std::vector<KeptDatagram> End();

private:
    std::vector<KeptDatagram> kept_;
    std::vector<int> pending_;
    long arrivals_ = 0;
};

} // namespace sim
