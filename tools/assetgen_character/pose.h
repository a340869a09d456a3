#pragma once

#include <initializer_list>
#include <vector>

namespace dz::assetgen {

enum class Facing { Front, Side, Back };  // Side faces the user's left
enum class Eyes { Open, Closed, Happy, Wide, Cross, Spiral, Half, Squeeze };
enum class Brows { Neutral, Angry, Sad, Raised, None };
enum class Mouth { Line, Smile, Grin, O, Grimace, Sob, Chew, Tongue, Flat, Frown, Puff, Kiss };
// Wiggle: motion lines beside the seat on the side it swings to (effectPhase below 0.5: the
// user's left, above: the right).
enum class Effect { None, Stars, Zzz, Sweat, Tears, Anger, Hearts, Swirl, Note, Steam, Wiggle };

// Things he holds or that appear with him, drawn in the prop layers.
enum class Prop {
    None,
    Newspaper,  // p: 0 folded .. 1 open, held in both hands
    GumPack,    // a stick of gum in the left hand
    Bubble,     // p: bubble radius factor; p > 1.5 draws the burst
    Vuvuzela,   // held to the mouth, p: blast lines
    Camera,     // held in front of the face, p > 0.5 flash
    Umbrella,   // p: 0 closed .. 1 open, in the right hand
    Rain,       // drops around him, p: phase
    Lantern,    // a little light in the right hand, p: glow
    Kendama,    // p: ball height (0 in the cup .. 1 high), q: ball x offset
    Vine,       // held: from the fists up; p > 0: hanging free with its end at (q, -p)
    Food,       // a drumstick in the right hand
    Bone,       // a flying bone, p: flight 0..1
    Bed,        // pillow and blanket, p: blanket cover
    Spray,      // spray bottle in the right hand (as prop2: the left), p: mist
    Cloth,      // wiping cloth in the right hand (as prop2: the left)
    Glass,      // a pane of glass in front of him, p: squeak marks
    Cloud,      // a fart cloud, p: size
    Puke,       // a splash in front of him, p: size
    Heart,      // a floating heart, p: phase
    Lipstick,   // a kiss mark on the glass, p: opacity
    Pebble,     // a small thing flicked at the glass, p: flight
};

// One drawing of the character. Angles in degrees, lengths in points, y downward.
// Limb angles: 0 hangs straight down; positive turns a front arm or leg outward (away from the
// body) and a side arm or leg forward (toward the user's left).
struct Pose {
    double x = 0, y = 0;    // root offset from the box's anchor point (feet centre)
    double rot = 0;         // whole figure, about its middle (0, -65)
    double sx = 1, sy = 1;  // whole figure, about the feet
    double lean = 0;        // torso, head and arms about the hips
    double headRot = 0;     // head about the neck
    double headDx = 0, headDy = 0;
    double headScale = 1;
    double headSx = 1;                      // extra horizontal scale of the head (thin, fat)
    double bodySx = 1;                      // extra horizontal scale of the torso (fat, thin)
    double breath = 0;                      // chest rise 0..1
    double aL = 8, eL = 6, aR = 8, eR = 6;  // arms: shoulder and elbow
    double armLen = 1;                      // arms stretched by his weight (hanging)
    double fistL = 0, fistR = 0;            // a hand thrust toward the glass, drawn larger
    double lL = 4, kL = 0, lR = 4, kR = 0;  // legs: hip and knee
    double lookX = 0, lookY = 0;            // pupils -1..1
    double mouthOpen = 0;                   // 0..1
    double blush = 0;                       // 0..1
    double hairUp = 0;                      // hair tuft pulled up 0..1
    double sick = 0;                        // green face 0..1
    double p = 0, q = 0;  // prop parameters: p for `prop`, q for `prop2` (and Rain's phase)
    double effectPhase = 0;
    Facing facing = Facing::Front;
    Eyes eyes = Eyes::Open;
    Brows brows = Brows::Neutral;
    Mouth mouth = Mouth::Smile;
    Effect effect = Effect::None;
    Prop prop = Prop::None;
    Prop prop2 = Prop::None;
    bool tears = false;
    bool armsOverHead = false;  // arms drawn above the head (hands at the face)
    bool limbsFront = false;    // curled up: arms and legs hug the front of the body
};

enum class Ease { Linear, In, Out, InOut, Hold };

double ease(Ease e, double t);

// Blends the numbers of two poses; the kinds (face, props) come from `a` until halfway.
Pose mix(const Pose& a, const Pose& b, double t);

struct Key {
    double frame;  // 1-based, may be fractional
    Pose pose;
    Ease ease = Ease::InOut;  // easing of the stretch that ends at this key
};

// A keyframed track; frames before the first key show it, after the last key the last.
class Keys {
  public:
    Keys(std::initializer_list<Key> keys) : keys_(keys) {}
    explicit Keys(std::vector<Key> keys) : keys_(std::move(keys)) {}
    Pose at(double frame) const;

  private:
    std::vector<Key> keys_;
};

}  // namespace dz::assetgen
