// The tables of a parsed interview script: its questions, the inputs of
// each question with their places, and the rules that choose the next
// question.
#pragma once

#include "app/core/FieldReference.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"

class CWnd;

enum : WORD {
    IVQ_TOPIC = 1,
    IVQ_UNDECIDED = 2, // at least one input is an undecided one
    IVQ_INSTRUCTION = 4,
};

enum : WORD {
    IVI_UNDECIDED = 2,
    IVI_MULTILINE = 8,
};

enum : WORD {
    INPUT_TEXT = 1,
    INPUT_NUMBER = 2,
    INPUT_CURRENCY = 3,
    INPUT_RADIO = 4,
    INPUT_CHECK = 5,
    INPUT_LIST = 6,
    INPUT_DATE = 7,
    INPUT_SSN = 8,
    INPUT_PHONE = 9,
    INPUT_EIN = 10,
};

struct InterviewQuestion {
    WORD number = 0; // from 1, in file order
    WORD flags = 0;
    CString name;
    CString questionPage; // mark-up between <Q_HTML> and </Q_HTML>
    CString tipPage;      // between <T_HTML> and </T_HTML>
};

struct InterviewInput {
    WORD question = 0;
    WORD line = 0; // 0 before the question's first <LINE
    WORD type = INPUT_TEXT;
    WORD height = 1;     // text lines of an edit
    WORD maxLength = 16; // characters allowed
    WORD flags = 0;
    FieldReference field; // form 0: no form field
    CString textField;    // name of a free-text answer, or empty
    CString label;
    CRect control;          // relative to the question's origin
    CRect labelRect;        // all zero without a label
    CWnd* window = nullptr; // the live control while its question is shown
};

struct InterviewNextRule {
    WORD question = 0;
    FieldReference field; // form 0: the rule always applies
    CString target;       // a question name, "!END", or empty
};
