# Makes the inputs that each target starts from, in the folder named for it below the current one.

make_seeds() {
    mkdir -p listing description reader pictures launcher sound settings diskette terminal keys
    local work
    work=$(mktemp -d)
    (
        cd "$work"
        seq 40 >one.txt
        mkdir sub && seq 300 >sub/two.txt
        zip -qr a.zip one.txt sub && zip -q - one.txt | cat >streamed.zip
        arj a -r -i a.arj one.txt sub && arc a a.arc one.txt && jlha a a.lzh one.txt
        pgmramp -lr 24 9 | pgmtoppm red-blue >ramp.ppm
        ppmtopcx ramp.ppm >a.pcx && ppmtopcx -24bit ramp.ppm >b.pcx
        ppmtobmp ramp.ppm >a.bmp && ppmtobmp -bpp 24 ramp.ppm >b.bmp
        ppmtoilbm ramp.ppm >a.iff && pnmtojpeg ramp.ppm >a.jpg && pamtogif ramp.ppm >a.gif
        sox -n -r 8000 -b 8 -c 1 a.wav synth 0.05 sine 440 && sox a.wav a.voc
        PATH=$PATH:/usr/sbin mkfs.fat -C -n SEED a.img 360 && mcopy -s -i a.img one.txt sub ::
    ) >/dev/null 2>&1
    cp "$work"/*.{zip,arj,arc,lzh,pcx,bmp,iff,jpg,gif,wav,voc} listing
    cp listing/*.* description
    cp "$work"/*.{pcx,bmp,iff,jpg,gif} pictures
    cp "$work"/*.pcx launcher
    cp "$work"/*.{wav,voc} sound
    cp "$work/sub/two.txt" reader
    printf '\xFFWPC\x0A\0skipA document\r\n' >reader/document
    printf '\3CT001title\0%0286dtext\r' 0 >reader/compressed
    cp "$root/data/lintel.dat" settings
    head -c 12288 "$work/a.img" >diskette/a.img
    printf '\e[1;5A\eOP\e[<0;5;6M\e[109;5u\e[27;5;104~\e[[A\xC3\xA9' >terminal/keys
    for i in {1..50}; do head -c 600 /dev/urandom >"keys/random$i"; done
    rm -r "$work"
}
