# Form 109, Startup Interview: every field on one page, in the order of its ids.
form 109
page 615 880

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Startup Interview"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOTXIN"
rule 0 40 614 40 pen 2
text 44 60 300 16 font 4 "The state of the business"
field ST1 380 58 210 16 font 4 display 8
text 44 84 300 16 font 4 "The company name"
field A6 380 82 210 16 font 4 display 8
text 44 108 300 16 font 4 "The owner's first name"
field FN1 380 106 210 16 font 4 display 8
text 44 132 300 16 font 4 "The owner's last name"
field LN1 380 130 210 16 font 4 display 8
text 44 156 300 16 font 4 "The owner's identification number"
field ID1 380 154 210 16 font 4 display 8
field MAR 16 180 14 14 font 4
text 40 180 360 16 font 4 "A second owner (spouse)"
text 44 204 300 16 font 4 "The second owner's first name"
field FN2 380 202 210 16 font 4 display 8
text 44 228 300 16 font 4 "The second owner's last name"
field LN2 380 226 210 16 font 4 display 8
text 44 252 300 16 font 4 "The second owner's identification number"
field ID2 380 250 210 16 font 4 display 8
text 44 276 300 16 font 4 "The type of business"
field A82 380 274 210 16 font 4 display 8
field A108 16 300 14 14 font 4
text 40 300 360 16 font 4 "A business that exists"
field OA1 16 324 14 14 font 4
text 40 324 360 16 font 4 "A sole owner"
field A110 16 348 14 14 font 4
ellipse 16 348 14 14
text 40 348 360 16 font 4 "A sole proprietor"
field A111 16 372 14 14 font 4
ellipse 16 372 14 14
text 40 372 360 16 font 4 "A partnership"
field A112 16 396 14 14 font 4
ellipse 16 396 14 14
text 40 396 360 16 font 4 "A corporation"
field A113 16 420 14 14 font 4
ellipse 16 420 14 14
text 40 420 360 16 font 4 "A limited liability company"
field A114 16 444 14 14 font 4
ellipse 16 444 14 14
text 40 444 360 16 font 4 "A limited partnership"
field A115 16 468 14 14 font 4
ellipse 16 468 14 14
text 40 468 360 16 font 4 "An S corporation"
field A116 16 492 14 14 font 4
text 40 492 360 16 font 4 "A closely held corporation"
text 44 516 300 16 font 4 "The number of employees"
field A118 440 514 150 16 font 4 display 4
field A122 16 540 14 14 font 4
ellipse 16 540 14 14
text 40 540 360 16 font 4 "Receipts of 5 million or under"
field A123 16 564 14 14 font 4
ellipse 16 564 14 14
text 40 564 360 16 font 4 "Receipts over 5 and under 10 million"
field A124 16 588 14 14 font 4
ellipse 16 588 14 14
text 40 588 360 16 font 4 "Receipts over 10 million"
field A125 16 612 14 14 font 4
text 40 612 360 16 font 4 "Inventories"
field A127 16 636 14 14 font 4
text 40 636 360 16 font 4 "Exports"
text 44 660 300 16 font 4 "The business telephone"
field A130 380 658 210 16 font 4 display 8
text 44 684 300 16 font 4 "The planned opening date"
field A131 380 682 90 16 font 4 display 8
text 44 708 300 16 font 4 "The expected profit margin"
field A132 510 706 80 16 font 4 display 4
field DC1 16 732 14 14 font 4
text 40 732 360 16 font 4 "The owner is deceased"
field DC2 16 756 14 14 font 4
text 40 756 360 16 font 4 "The second owner is deceased"
text 44 780 300 16 font 4 "The second line of the company name"
field A6B 380 778 210 16 font 4 display 8
end 16 810 24 14
