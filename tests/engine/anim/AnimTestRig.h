/*
 * Holds one skeleton as JSON text and parses it anew for each caller, so a test gets its data
 * through the same parser as a skeleton file. Keyed angles are offsets from the setup pose: the
 * arm stands at 90, so a key of -90 lays it at 0. The poses, times and event values that tests
 * expect are worked out from the numbers below, so changing one of them shifts those results.
 */
#pragma once
// A small skeleton shared by the animation tests: an arm of two bones (lengths 2 and 1) standing up from
// (1, 0), an IK target, a one-bone pointer, three slots, two skins and a handful of animations whose
// keys sit on binary-exact times so that stepping by 0.125 s hits them exactly.
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonJson.h"

namespace anim_test {

// Some left-out fields matter. Swing gives no duration, so it lasts until its last key at 1 s. The
// flash slot has no setup attachment, so it is empty except while shoot shows it, from 0 to 0.5 s.
// The first fire key replaces the default int 7 with 3, while the second takes the defaults.
inline const char* kRigJson = R"({
  "name": "rig",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 2},
    {"name": "hand", "parent": "arm", "x": 2, "length": 1},
    {"name": "target", "parent": "root", "x": 2, "y": 1},
    {"name": "pointer", "parent": "root", "y": -1, "length": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hat", "bone": "hand", "attachment": "hat", "color": "ff000080"},
    {"name": "flash", "bone": "hand"}
  ],
  "ik": [
    {"name": "reach", "bones": ["arm", "hand"], "target": "target", "mix": 0, "bend": 1},
    {"name": "point", "bones": ["pointer"], "target": "target", "mix": 0}
  ],
  "skins": {
    "default": {
      "body": {"body": {"path": "Sprites/Rig/body", "width": 2, "height": 1}},
      "hat": {"hat": {"path": "Sprites/Rig/hat", "x": 0.5, "width": 1, "height": 0.5}},
      "flash": {"flash": {"path": "Sprites/Rig/flash", "width": 0.5, "height": 0.5}}
    },
    "red": {
      "hat": {"hat": {"path": "Sprites/Rig/hat_red", "x": 0.5, "width": 1, "height": 0.5}}
    }
  },
  "events": {
    "fire": {"int": 7, "float": 0.5, "string": "bang"},
    "step": {}
  },
  "animations": {
    "shoot": {
      "duration": 1,
      "bones": {"hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "slots": {"flash": {"attachment": [{"time": 0, "name": "flash"}, {"time": 0.5, "name": null}]}},
      "events": [
        {"time": 0.25, "name": "fire", "int": 3},
        {"time": 0.5, "name": "step"},
        {"time": 0.75, "name": "fire"}
      ]
    },
    "idle": {
      "duration": 2,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 10, "curve": "stepped"}, {"time": 1, "angle": 20}]}}
    },
    "swing": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]}}
    },
    "walk": {
      "duration": 0.5,
      "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 0}]}},
      "events": [{"time": 0, "name": "step"}]
    },
    "edge": {
      "duration": 1,
      "events": [{"time": 0, "name": "step"}, {"time": 1, "name": "fire"}]
    },
    "tint": {
      "duration": 1,
      "slots": {"body": {"color": [{"time": 0, "color": "ff0000ff"}, {"time": 1, "color": "0000ffff"}]}}
    }
  }
})";

// A failed parse is reported with its error text but does not stop the test, since EXPECT_TRUE
// carries on; the caller then gets the empty pointer.
inline engine::anim::SkeletonDataPtr LoadRig() {
    std::string error;
    auto data = engine::anim::SkeletonJson::Parse(kRigJson, "rig.json", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace anim_test
