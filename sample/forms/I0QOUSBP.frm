# Form 116, Business Plan: every field on one page, in the order of its ids.
form 116
page 615 466

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Business Plan"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOUSBP"
rule 0 40 614 40 pen 2
text 16 60 330 16 font 4 "Name of the business"
field BP1 360 58 230 16 font 4 display 8
text 16 84 330 16 font 4 "Employer identification number"
field BP2 360 82 230 16 font 4 display 8
text 16 108 330 16 font 4 "Start-up capital (whole dollars)"
field BP3 440 106 150 16 font 4 display 4
text 16 132 330 16 font 4 "Date the plan starts"
field BP4 360 130 230 16 font 4 display 8
text 16 156 330 16 font 4 "Principal owner's social security number"
field BP5 360 154 230 16 font 4 display 8
text 16 180 330 16 font 4 "Contact telephone"
field BP6 360 178 230 16 font 4 display 8
text 16 204 330 16 font 4 "Type of business"
field BP7 360 202 230 16 font 4 display 8
field BP8 16 228 14 14 font 4
text 40 228 360 16 font 4 "A loan is sought"
field BP9 16 252 14 14 font 4
ellipse 16 252 14 14
text 40 252 360 16 font 4 "One owner"
field BP10 16 276 14 14 font 4
ellipse 16 276 14 14
text 40 276 360 16 font 4 "Two or three owners"
field BP11 16 300 14 14 font 4
ellipse 16 300 14 14
text 40 300 360 16 font 4 "Four or more owners"
end 16 330 24 14
