#pragma once
// A SimServer on a FakeTransport with helpers to connect clients.

#include <memory>
#include <string>

#include "FakeTransport.h"
#include "SimServer.h"

struct ServerHarness {
    explicit ServerHarness(sim::Settings s = Quiet()) : settings(s), server(settings, transport, 1) {}

    // Noise off, so figures are exact.
    static sim::Settings Quiet()
    {
        sim::Settings s;
        s.server.player_rand = 0.0;
        s.server.ball_rand = 0.0;
        s.server.kick_rand = 0.0;
        s.server.game_logging = false;
        return s;
    }
    static sim::Endpoint Peer(int n) { return {0x7f000001u, static_cast<std::uint16_t>(40000 + n)}; }

    // Sends an init from peer n; returns the channel opened (or -1).
    int Player(int n, const std::string& init)
    {
        const int before = transport.nextChannel;
        server.OnInitDatagram(sim::InitPort::Player, Peer(n), init);
        return transport.nextChannel != before ? before : -1;
    }
    int Coach(int n, const std::string& init)
    {
        const int before = transport.nextChannel;
        server.OnInitDatagram(sim::InitPort::Coach, Peer(n), init);
        return transport.nextChannel != before ? before : -1;
    }
    void Say(int channel, const std::string& text)
    {
        server.OnChannelDatagram(channel, transport.peers.at(channel), text);
    }
    const std::vector<std::string>& Sent(int channel) { return transport.sent[channel]; }
    std::string Last(int channel)
    {
        const auto& v = transport.sent[channel];
        return v.empty() ? std::string() : v.back();
    }
    // Runs events until `steps` more cycles have passed.
    void Cycles(int steps)
    {
        const long target = server.GetMatch().Steps() + steps;
        while (server.GetMatch().Steps() < target)
            server.RunNextEvent();
    }

    sim::Settings settings;
    FakeTransport transport;
    sim::SimServer server;
};
