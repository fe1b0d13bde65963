#pragma once
// Creates a complete new guest player on the device without asking the server first; the server-side
// creation waits in the update-task queue.
class OfflineMgr {
public:
    static void InitData();
};
