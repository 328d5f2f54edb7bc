// The key words that screens compare `KeyCode` with.
#pragma once

#include "platform/base/key_words.h"

namespace lintel {

using pc::KeyWord;

constexpr KeyWord Plain(char character) { return pc::KeyWordOf(character); }
constexpr KeyWord Ctrl(char letter) { return pc::KeyWordOf(letter, pc::CTRL); }
constexpr KeyWord Alt(char letter) { return pc::KeyWordOf(letter, pc::ALT); }
constexpr KeyWord ShiftF(int number) { return pc::FunctionKeyWord(number, pc::SHIFT); }
constexpr KeyWord AltF(int number) { return pc::FunctionKeyWord(number, pc::ALT); }

// The character that a key types; NUL for the cursor and function keys.
constexpr char CharOf(KeyWord key) { return static_cast<char>(key & 0xFF); }

constexpr KeyWord NO_KEY = 0;
constexpr KeyWord KEY_ESC = pc::KeyWordOf(pc::Key::Esc);
constexpr KeyWord KEY_ENTER = pc::KeyWordOf(pc::Key::Enter);
constexpr KeyWord KEY_CTRL_ENTER = pc::KeyWordOf(pc::Key::Enter, pc::CTRL);
constexpr KeyWord KEY_SPACE = Plain(' ');
constexpr KeyWord KEY_TAB = pc::KeyWordOf(pc::Key::Tab);
constexpr KeyWord KEY_SHIFT_TAB = pc::KeyWordOf(pc::Key::Tab, pc::SHIFT);
constexpr KeyWord KEY_BACKSPACE = pc::KeyWordOf(pc::Key::Backspace);
constexpr KeyWord KEY_INS = pc::KeyWordOf(pc::Key::Ins);
constexpr KeyWord KEY_DEL = pc::KeyWordOf(pc::Key::Del);
constexpr KeyWord KEY_HOME = pc::KeyWordOf(pc::Key::Home);
constexpr KeyWord KEY_END = pc::KeyWordOf(pc::Key::End);
constexpr KeyWord KEY_PGUP = pc::KeyWordOf(pc::Key::PgUp);
constexpr KeyWord KEY_PGDN = pc::KeyWordOf(pc::Key::PgDn);
constexpr KeyWord KEY_UP = pc::KeyWordOf(pc::Key::Up);
constexpr KeyWord KEY_DOWN = pc::KeyWordOf(pc::Key::Down);
constexpr KeyWord KEY_LEFT = pc::KeyWordOf(pc::Key::Left);
constexpr KeyWord KEY_RIGHT = pc::KeyWordOf(pc::Key::Right);
constexpr KeyWord KEY_CTRL_HOME = pc::KeyWordOf(pc::Key::Home, pc::CTRL);
constexpr KeyWord KEY_CTRL_END = pc::KeyWordOf(pc::Key::End, pc::CTRL);
constexpr KeyWord KEY_CTRL_LEFT = pc::KeyWordOf(pc::Key::Left, pc::CTRL);
constexpr KeyWord KEY_CTRL_RIGHT = pc::KeyWordOf(pc::Key::Right, pc::CTRL);
constexpr KeyWord KEY_F1 = pc::FunctionKeyWord(1);
constexpr KeyWord KEY_F2 = pc::FunctionKeyWord(2);
constexpr KeyWord KEY_F3 = pc::FunctionKeyWord(3);
constexpr KeyWord KEY_F4 = pc::FunctionKeyWord(4);
constexpr KeyWord KEY_F5 = pc::FunctionKeyWord(5);
constexpr KeyWord KEY_F6 = pc::FunctionKeyWord(6);
constexpr KeyWord KEY_F7 = pc::FunctionKeyWord(7);
constexpr KeyWord KEY_F8 = pc::FunctionKeyWord(8);
constexpr KeyWord KEY_F9 = pc::FunctionKeyWord(9);
constexpr KeyWord KEY_F10 = pc::FunctionKeyWord(10);

// What the event wait delivers when the button comes up after a drag.
constexpr KeyWord KEY_DRAG_END = Ctrl('A');

}  // namespace lintel
