# Form 117, Marketing Plan: every field on one page, in the order of its ids.
form 117
page 615 466

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Marketing Plan"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOUSMP"
rule 0 40 614 40 pen 2
text 16 60 330 16 font 4 "Main product or service"
field MP1 360 58 230 16 font 4 display 8
text 16 84 330 16 font 4 "Yearly advertising budget"
field MP2 440 82 150 16 font 4 display 4
text 16 108 330 16 font 4 "Expected market share (percent)"
field MP3 440 106 150 16 font 4 display 4
text 16 132 330 16 font 4 "Accounting method"
field MP4 360 130 230 16 font 4 display 8
field MP5 16 156 14 14 font 4
text 40 156 360 16 font 4 "Sales online"
field MP6 16 180 14 14 font 4
text 40 180 360 16 font 4 "A launch event"
text 16 204 330 16 font 4 "Launch date"
field MP7 360 202 230 16 font 4 display 8
end 16 234 24 14
