#pragma once
// A monitor that asks our server for the kick-off: it joins on the player
// port with (dispinit version 3) and sends (dispstart) from the socket it is
// served from. A test kicks off this way once every program it started has
// joined, however long they took to start, instead of hoping they all made
// it within the server's own connect wait.

#include <string>

class MonitorStart {
public:
    MonitorStart();
    ~MonitorStart();
    MonitorStart(const MonitorStart&) = delete;
    MonitorStart& operator=(const MonitorStart&) = delete;

    // Joins the server on 127.0.0.1:playerPort and asks for the kick-off;
    // false (with the reason in `error`) when the server did not answer
    // within `seconds`. The monitor stays joined while this object lives.
    bool KickOff(int playerPort, double seconds, std::string* error);

private:
    int fd_ = -1;
};
