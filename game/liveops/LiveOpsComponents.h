#pragma once
// Registers the live-operations screens' components (battle pass, task toast, leaderboard, event dungeons,
// season event) with the template loader.
void RegisterLiveOpsComponents();
