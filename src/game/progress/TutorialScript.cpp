/*
 * Holds the words the tutorial's speech bubble says, looked up by step number, and builds the one
 * line that depends on the player's band name.
 */
#include "game/progress/TutorialScript.h"

#include <array>

namespace tutorialscript {
namespace {

// A line's position is its step number, so adding or removing one shifts the later lines against
// the step cases in TypeEffect::RunStep. A list that is too short still compiles and ends in empty
// lines.
const std::array<std::string, kStepCount> kLines = {
    "후우..",
    "버스킹하는건 처음이라 떨린다냥..",
    "긴장하지 말고 저번 연습만큼만 하면\n괜찮을거다냥! 화이팅!",
    "아참 그전에 밴드 이름 팻말을 하나 만들려고 하는데 뭐라고 적을까냥?",
    "",
    "",  // the band name, see BandNameLine
    "자! 공연을 해서 돈을 모아보자냥!",
    "화면을 마구 터치해 돈을 모아보라냥",
    "",
    "",
    "",
    "돈을 모았으니 마이크를 업그레이드 해볼까냥?",
    "",
    "짜잔! 마이크를 업그레이드하면 터치시\n돈을 더 많이 얻게 된다냥",
    "뭐 그렇다고 계속 노래만 하면 힘드니 가만히 둬도 자동으로 돈을 얻을 수 있게 만들어보자냥",
    "가만히 둬도 시선을 사로잡는 그것은 바로..\n네가 앉아있는 그 무대!",
    "먼저 '기본무대'부터 업그레이드 해볼까냥?",
    "",
    "",
    "",
    "마이크, 무대, 후원함을 많이 업그레이드 하면 더 고급진 장비로 변신하게 된다냥",
    "잠깐, 슈퍼 포근 악단가 되기 위해선\n멤버 영입은 필수라냥!",
    "상점 버튼을 눌러보라냥",
    "일반 박스 뽑기 해보라냥!",
    "",
    "",
    "",
    "밴드 멤버는 '대기실' 메뉴에서 공연관리,\n공연자리이동이 가능하다냥",
    "개성이 넘치는 멤버를 영입해서\n다양한 버스킹 공연을 해보자냥",
    "그밖에 공연을 해서 모은 돈으로 박스 뽑기,\n코스튬 뽑기, 장소 이동을 할 수 있다냥",
    "특히 장소 이동을 하면 더 많은 멤버를\n영입할 수 있고 더~~많은 관중들이 찾아온다냥!",
    "뭘 해야 하지 고민될때는 내가 주는\n'미션'메뉴 리스트를 체크하라냥",
    "그럼 슈퍼 포근 악단가 되기 위해\n공연을 계속해볼까냥~?",
    "렛츠 냥냥 타임~!~!!",
    "",
};

}  // namespace

// Any step outside 0 to 34 gets the empty string; it is static, so the returned reference stays
// valid.
const std::string& Line(int step) {
    static const std::string none;
    return step >= 0 && step < kStepCount ? kLines[static_cast<std::size_t>(step)] : none;
}

std::string BandNameLine(const std::string& bandName) { return bandName + " 밴드, 정말 멋진 밴드 이름다냥~~"; }

}  // namespace tutorialscript
