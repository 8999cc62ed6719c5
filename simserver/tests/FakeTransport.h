/*
 * Keeps in memory what the server hands over for sending, so a test can drive the server and then
 * read back its messages. Text for a channel goes to that channel's list, and answers from an init
 * port go to a list of their own with port and peer. Channel numbers count up from 1 and are not
 * reused. The failOpen flag and the failed set let a test force the error paths.
 */
#pragma once
// A transport that records what the server sends, for driving SimServer
// without sockets.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Transport.h"

struct FakeTransport final : sim::ITransport {
    struct InitReply {
        sim::InitPort port;
        sim::Endpoint peer;
        std::string text;
    };
    std::map<int, std::vector<std::string>> sent;
    std::map<int, sim::Endpoint> peers;
    std::vector<InitReply> initReplies;
    int nextChannel = 1;
    bool failOpen = false;
    std::set<int> failed; // channels whose socket reports a failure

    int OpenChannel(sim::Endpoint peer) override
    {
        if (failOpen)
            return -1;
        peers[nextChannel] = peer;
        // Indexing creates an empty list, so a channel that was opened but sent nothing still has
        // an entry.
        sent[nextChannel];
        return nextChannel++;
    }
    // The sent messages stay, so a test can still read them after the close.
    void CloseChannel(int channel) override { peers.erase(channel); }
    void Send(int channel, std::string_view text) override { sent[channel].emplace_back(text); }
    void SendFromInitPort(sim::InitPort port, sim::Endpoint peer, std::string_view text) override
    {
        initReplies.push_back({port, peer, std::string(text)});
    }
    bool ChannelFailed(int channel) const override { return failed.count(channel) > 0; }
    std::string LastInitReply() const { return initReplies.empty() ? std::string() : initReplies.back().text; }
    // Messages on a channel that start with a prefix.
    std::vector<std::string> With(int channel, const std::string& prefix) const
    {
        std::vector<std::string> out;
        const auto it = sent.find(channel);
        if (it == sent.end())
            return out;
        for (const auto& s : it->second)
            if (s.rfind(prefix, 0) == 0)
                out.push_back(s);
        return out;
    }
};
