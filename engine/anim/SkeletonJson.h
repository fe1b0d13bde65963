#pragma once
// Reads skeletons from our JSON format. A file that breaks any rule below yields no skeleton and one
// logged error naming the file and the field ("Anim/Hero.json: bones[2].parent: unknown bone 'hips'").
//
// Format (units are world units, angles degrees counter-clockwise, y up; colours "rrggbb" or "rrggbbaa"):
//
// {
//   "name": "hero",                         optional, defaults to the source name
//   "bones": [                              required, at least one; a parent comes before its children
//     {"name": "root"},
//     {"name": "hip", "parent": "root", "length": 0.5, "x": 0, "y": 1, "rotation": 90,
//      "scaleX": 1, "scaleY": 1}            all but "name" optional (length >= 0, defaults 0 / scale 1)
//   ],
//   "slots": [                              optional; array order is the setup draw order (first drawn first)
//     {"name": "torso", "bone": "hip", "attachment": "torso", "color": "ffffffff"}
//   ],
//   "ik": [                                 optional; applied in this order
//     {"name": "arm_ik", "bones": ["upper_arm", "fore_arm"], "target": "hand_target",
//      "mix": 1, "bend": 1}                 1 or 2 bones (the second a child of the first); the target is
//   ],                                      none of them nor below them; mix 0..1; bend 1 or -1
//   "skins": {                              optional: skin name -> slot name -> attachment name -> region
//     "default": {                          "default" is the fallback of every other skin
//       "torso": {
//         "torso": {"path": "Sprites/Hero/torso", "x": 0, "y": 0.4, "rotation": 0,
//                   "width": 0.6, "height": 0.9, "scaleX": 1, "scaleY": 1, "color": "ffffffff",
//                   "region": [0, 0, 64, 96]}
//       }                                   width and height required (> 0); "path" (a sprite resource
//     }                                     path) defaults to the attachment name; region is in pixels
//   },
//   "events": {"fire": {"int": 0, "float": 0, "string": ""}},   optional: declared events, defaults
//   "animations": {                         optional
//     "walk": {
//       "duration": 0.8,                    optional, >= the last key time; defaults to it
//       "bones": {"hip": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}],
//                         "translate": [{"time": 0, "x": 0, "y": 0}],
//                         "scale": [{"time": 0, "x": 1, "y": 1}]}},
//       "slots": {"torso": {"attachment": [{"time": 0, "name": "torso"}],   null or "" hides
//                           "color": [{"time": 0, "color": "ff0000ff", "curve": "linear"}]}},
//       "events": [{"time": 0.3, "name": "fire", "int": 1, "float": 0.5, "string": "x"}]
//     }
//   }
// }
//
// Keys of a timeline are in ascending time (>= 0); "curve" is "linear" (default) or "stepped" and
// shapes the run to the next key. Rotate angles are added to the setup rotation, translations to the
// setup position, scales multiply the setup scale. Event keys name a declared event and take its
// values unless they give their own. Unknown members are errors, so that typos do not go unnoticed.
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine::anim {

class SkeletonJson {
public:
    // Parses `jsonText`; `sourceName` names the file in errors. On failure returns null, logs the error
    // and, when given, stores it in `error`.
    static SkeletonDataPtr Parse(const std::string& jsonText, const std::string& sourceName,
                                 std::string* error = nullptr);
    // Reads a file by its full path; a missing file is an error like any other.
    static SkeletonDataPtr ReadFile(const std::string& filePath, std::string* error = nullptr);
    // Reads "<assets>/<resourcePath>.json" ("Anim/Hero" is assets/Anim/Hero.json), once per path: later
    // calls share the same data (and a failed path is not retried, so its error is logged once).
    static SkeletonDataPtr LoadResource(const std::string& resourcePath);
    static void ClearCache();
};

}  // namespace engine::anim
